// The launch bench's floor: a bare Qt Widgets window, linked to nothing else, that prints the
// moment its first paint is done and the catalogue file is mapped.
//
//   launch_floor_window FILE
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bench/support/ProcessClock.h"

namespace {

// Notes the moment of its first paint.
class BareWindow final : public QWidget {
public:
    double paintedAt = -1;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(0x1F, 0x21, 0x24));
        if (paintedAt < 0) paintedAt = tessary::bench::monotonicMs();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    QApplication app(argc, argv);
    BareWindow window;
    window.resize(375, 667);
    window.show();
    while (window.paintedAt < 0) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) return 1;
    void* mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) return 1;
    const double end = tessary::bench::monotonicMs();
    ::munmap(mapped, static_cast<std::size_t>(info.st_size));
    ::close(fd);
    std::printf("%f\n", end);
    return 0;
}
