// The remember list on real widgets (offscreen, 375 by 667 points) over stores of 100, 10,000
// and 100,000 words. Every figure comes from a fresh process that first shows the screen once
// on an empty store (fonts, icons and the banner loaded, as in the running app), so each is
// what a user pays the first time.
//
//   open      from show() to the first painted frame that holds rows (the store's first
//             report included): main-thread CPU time, and wall-clock time (open_10k_wall_ms)
//   frame     the longest main-thread block (one turn of the event loop) from a change report
//             to the end of its row animation: two rows deleted and two saved in one batch, all
//             in sight at the end of the list. CPU time of the turn; the wall-clock figure
//             (frame_wall_ms_10k) also counts other processes on a shared machine.
//   delete_all  wall-clock time from the click on "OK" to the first painted frame of the
//             empty list, the store's write included (that write alone: delete_all_10k_write_ms;
//             its sync to disk is made by the store's own thread); then the longest block
//             until the rows in sight have folded away, and the time until then
//             (delete_all_10k_settled_ms)
//   delete_one  a row dragged left and its Delete clicked: the longest block per frame from
//             the report to the end of the animation (the write alone: delete_one_10k_write_ms)
//   filter    "ea" typed key by key into the list's filter at 10,000 words: the longest
//             main-thread block from the first key until the rows found show (CPU time; the
//             wall-clock figure beside it), against one frame (filter_vs_frame_10k), and the
//             time until the rows show (filter_10k_done_ms)
//   rss       resident memory with the list open and animated, above the same process with an
//             empty list
//
// The floor, measured in the same run: the longest block of a repaint of the list at 10,000.
//
//   huge      the app itself on one word with a 50 MB meaning and two 100 MB recordings: the
//             longest main-thread block while its recording plays, while it is saved, and
//             while the remember screen opens on it (see HugeWord.h), beside a frame's 16.7 ms
//
// Usage: bench_remember_list [work-dir]    or    bench_remember_list --huge [tessary]
// Last line: RESULT open_10k_ms=... open_100k_vs_10k=... frame_ms_10k=... frame_100k_vs_100=...
//            delete_all_10k_ms=... delete_one_10k_frame_ms=... rss_100k_mb=... (then the
//            figures above that explain them, the huge word's huge_*_block_ms, and the filter's
//            figures with filter_vs_frame_10k, beside frame_ms)

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/support/PaintWatch.h"
#include "bench/support/ResidentMemory.h"
#include "platform/ui/AlertController.h"
#include "platform/store/OpenWordStore.h"
#include "platform/ui/Overlay.h"
#include "platform/scheduler/QtScheduler.h"
#include "Controllers/Remember/RememberViewController.h"
#include "bench/remember_list/HugeWord.h"
#include "bench/remember_list/StoreFill.h"
#include "core/UserDefaults.h"
#include "Controllers/Remember/Views/WordTableView.h"

namespace {

using namespace tessary;

// Resident memory now, in megabytes.
double residentMb() {
    return bench::residentMemory().now / (1024.0 * 1024.0);
}

using bench::PaintWatch;

// Wall-clock and main-thread CPU time together. On a shared machine the wall clock also
// counts the time other processes hold the CPU; the thread's CPU time is the work itself.
struct Stopwatch {
    QElapsedTimer wall;
    double cpuStart = 0;
    static double cpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }
    Stopwatch() {
        wall.start();
        cpuStart = cpuMs();
    }
    double wallMs() const { return wall.nsecsElapsed() / 1e6; }
    double cpuMsSince() const { return cpuMs() - cpuStart; }
};

// One turn of the event loop at a time; the longest turn is the longest main-thread block.
struct Turns {
    double longestMs = 0;      // CPU
    double longestWallMs = 0;  // wall clock
    template <class Done>
    bool runUntil(Done&& done, int limitMs = 60000) {
        QElapsedTimer total;
        total.start();
        while (!done()) {
            Stopwatch turn;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            longestMs = std::max(longestMs, turn.cpuMsSince());
            longestWallMs = std::max(longestWallMs, turn.wallMs());
            if (total.elapsed() > limitMs) return false;
        }
        return true;
    }
    void print(const char* key) const {
        std::printf("%s_ms=%.2f\n%s_wall_ms=%.2f\n", key, longestMs, key, longestWallMs);
    }
};

struct Screen {
    QtScheduler loop;
    InMemoryUserDefaults defaults;
    NotificationCenter center;
    std::unique_ptr<QWidget> window;
    RememberViewController* screen = nullptr;
    std::shared_ptr<WordStore> player;  // the player's handle, for saves and deletes "elsewhere"

    explicit Screen(const std::filesystem::path& file) {
        player = openWordStore(file, loop);
        window = std::make_unique<QWidget>();
        window->resize(375, 667);
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        screen = new RememberViewController(
            RememberViewController::Services{
                .defaults = defaults,
                .notifications = center,
                .openStore = [this, file] { return openWordStore(file, loop); },
            },
            window.get());
        column->addWidget(screen);
    }
    WordTableView* table() { return screen->tableView(); }
    QWindow* handle() { return window->windowHandle(); }

    // Shows the screen until the first painted frame with rows (or any frame when empty).
    Stopwatch open() {
        PaintWatch watch(screen);
        Stopwatch timer;
        window->show();
        Turns turns;
        const bool empty = player->all().count() == 0;
        turns.runUntil([&] { return watch.paints > 0 && (empty || table()->numberOfRows() > 0); });
        return timer;
    }
    void waitOutEntrance() {
        Turns turns;
        turns.runUntil([&] { return screen->entranceAnimation() == nullptr; });
    }
    void scrollToEnd() {
        table()->verticalScrollBar()->setValue(table()->verticalScrollBar()->maximum());
        Turns turns;
        QElapsedTimer settle;
        settle.start();
        turns.runUntil([&] {
            table()->verticalScrollBar()->setValue(table()->verticalScrollBar()->maximum());
            return settle.elapsed() > 200;
        });
    }
};

// Writes that report as one batch, then the longest turns until the rows stand still.
Turns batchFrame(Screen& s) {
    const std::size_t n = s.player->all().count();
    std::vector<Word> gone;
    for (std::size_t back : {2, 4})
        if (n >= back) gone.push_back(s.player->all().at(n - back));
    for (const Word& w : gone) s.player->remove(w);
    for (int i = 0; i < 2; ++i) {
        Word w;
        w.setId("batch" + std::to_string(i));
        w.setName("arrival" + std::to_string(i));
        w.setType("(n)");
        w.setEn("A Word Saved In The Same Turn");
        s.player->add(w);
    }
    Turns turns;
    const int before = s.table()->numberOfRows();
    turns.runUntil([&] { return s.table()->numberOfRows() != before || s.table()->isAnimatingRows(); });
    turns.runUntil([&] { return !s.table()->isAnimatingRows(); });
    return turns;
}

// The user's swipe-delete of a row in sight: drag it left, click its Delete.
void swipeDelete(Screen& s, int row) {
    const QRect rect = s.table()->rowRect(row);
    const QPoint start = s.table()->viewport()->mapTo(s.window.get(), rect.center());
    QTest::mousePress(s.handle(), Qt::LeftButton, {}, start);
    for (int i = 1; i <= 8; ++i) QTest::mouseMove(s.handle(), start - QPoint(15 * i, 0), 5);
    QTest::mouseRelease(s.handle(), Qt::LeftButton, {}, start - QPoint(120, 0));
    Turns settle;
    settle.runUntil([&] { return s.table()->swipeOffset(row) <= -WordTableView::kDeleteButtonWidth; }, 2000);
    const QRect shown = s.table()->rowRect(row);
    const QPoint button(shown.right() - WordTableView::kDeleteButtonWidth / 2, shown.center().y());
    QTest::mouseClick(s.handle(), Qt::LeftButton, {}, s.table()->viewport()->mapTo(s.window.get(), button));
}

void warmUp(const std::filesystem::path& dir) {
    const auto file = dir / ("warm-" + std::to_string(getpid()) + ".sqlite3");
    {
        Screen warm(file);
        warm.open();
        Turns turns;
        QElapsedTimer t;
        t.start();
        turns.runUntil([&] { return t.elapsed() > 100; });
    }
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
}

int child(const QString& mode, const std::filesystem::path& file) {
    warmUp(file.parent_path());
    Screen s(file);
    if (mode == "open") {
        const Stopwatch opened = s.open();
        std::printf("open_ms=%.2f\nopen_wall_ms=%.2f\n", opened.cpuMsSince(), opened.wallMs());
        s.waitOutEntrance();
        s.scrollToEnd();
        batchFrame(s).print("frame");
        std::printf("rss_mb=%.2f\n", residentMb());
        // The floor: repaint the list as it stands.
        Turns floor;
        for (int i = 0; i < 20; ++i) {
            s.table()->viewport()->update();
            int n = 0;
            floor.runUntil([&] { return ++n > 2; });
        }
        floor.print("floor");
    } else if (mode == "delete-all") {
        s.open();
        s.waitOutEntrance();
        s.screen->showDeleteAllAlert();  // as a click on the bar's delete icon does
        auto* alert = Overlay::shown<AlertController>(s.window.get());
        auto* ok = alert ? alert->findChild<QPushButton*>("OK") : nullptr;
        if (!ok) return 1;
        const QPoint at = ok->mapTo(s.window.get(), ok->rect().center());
        PaintWatch watch(s.screen);
        Stopwatch timer;
        QTest::mouseClick(s.handle(), Qt::LeftButton, {}, at);
        std::printf("delete_all_write_ms=%.2f\n", timer.wallMs());
        Turns turns;
        int paintsWhenEmpty = -1;
        turns.runUntil(
            [&] {
                if (paintsWhenEmpty < 0 && s.table()->numberOfRows() == 0) paintsWhenEmpty = watch.paints;
                return paintsWhenEmpty >= 0 && watch.paints > paintsWhenEmpty;
            },
            900000);
        std::printf("delete_all_ms=%.2f\ndelete_all_cpu_ms=%.2f\n", timer.wallMs(), timer.cpuMsSince());
        Turns folding = turns;
        folding.runUntil([&] { return !s.table()->isAnimatingRows(); });
        folding.print("delete_all_frame");
        std::printf("delete_all_settled_ms=%.2f\n", timer.wallMs());
    } else if (mode == "filter") {
        s.open();
        s.waitOutEntrance();
        s.table()->setFocus();
        QTest::keyClick(s.table(), Qt::Key_L, Qt::ControlModifier);
        QWidget* field = QApplication::focusWidget();
        if (!field || field->objectName() != "filterField") return 1;
        // The learner types a query key by key, each key a turn of its own; the matching then
        // runs on over later turns until the rows found show.
        Turns turns;
        Stopwatch timer;
        for (const char key : std::string("ea")) {
            Stopwatch press;
            QTest::keyClick(field, key);
            turns.longestMs = std::max(turns.longestMs, press.cpuMsSince());
            turns.longestWallMs = std::max(turns.longestWallMs, press.wallMs());
            int turned = 0;
            turns.runUntil([&] { return turned++ > 0; });
        }
        turns.runUntil([&] { return !s.screen->isFiltering(); });
        std::printf("filter_done_ms=%.2f\n", timer.wallMs());
        turns.print("filter");
        std::printf("rows=%d\n", s.table()->numberOfRows());
    } else if (mode == "delete-one") {
        s.open();
        s.waitOutEntrance();
        const int before = s.table()->numberOfRows();
        Stopwatch write;
        swipeDelete(s, 2);
        std::printf("write_ms=%.2f\n", write.wallMs());
        Turns turns;
        turns.runUntil([&] { return s.table()->numberOfRows() != before; });
        turns.runUntil([&] { return !s.table()->isAnimatingRows(); });
        turns.print("frame");
        std::printf("rows=%d\n", s.table()->numberOfRows());
    } else {
        return 2;
    }
    return 0;
}

// Runs one measurement in a fresh process; its "key=value" lines.
std::map<std::string, double> measure(const QString& mode, const std::filesystem::path& file) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {"--child", mode, QString::fromStdString(file.string())});
    process.waitForFinished(-1);
    std::map<std::string, double> values;
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0) values[line.left(eq).toStdString()] = line.mid(eq + 1).toDouble();
    }
    if (process.exitCode() != 0 || values.empty())
        std::fprintf(stderr, "%s on %s failed\n", qPrintable(mode), file.c_str());
    std::printf("  %-10s %-28s", qPrintable(mode), file.filename().c_str());
    for (const auto& [k, v] : values) std::printf(" %s=%.2f", k.c_str(), v);
    std::printf("\n");
    std::fflush(stdout);
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == "--child") return child(args[2], args[3].toStdString());

    QTemporaryDir temp;
    // --huge [tessary]: only the app on the huge word, with this build's app or the one given.
    if (args.size() > 1 && args[1] == "--huge") {
        const QString tessary = args.size() > 2 ? args[2] : QStringLiteral(TESSARY_EXECUTABLE);
        auto huge = tessary::bench::measureHugeWord(temp.path().toStdString(), tessary);
        std::printf(
            "RESULT huge_meaning_block_ms=%.2f huge_recording_play_block_ms=%.2f huge_save_block_ms=%.2f "
            "frame_ms=16.7\n",
            huge["huge_meaning_block_ms"], huge["huge_recording_play_block_ms"], huge["huge_save_block_ms"]);
        return 0;
    }
    const std::filesystem::path dir = args.size() > 1 ? std::filesystem::path(args[1].toStdString())
                                                      : std::filesystem::path(temp.path().toStdString());
    std::filesystem::create_directories(dir);
    auto store = [&](std::size_t n) {
        const auto file = dir / ("words-" + std::to_string(n) + ".sqlite3");
        tessary::bench::fillStore(file, n);
        return file;
    };
    std::printf("filling stores in %s\n", dir.c_str());
    std::fflush(stdout);
    const auto empty = store(0), small = store(100), tenK = store(10000);
    auto empty0 = measure("open", empty);
    auto s100 = measure("open", small);
    auto s10k = measure("open", tenK);
    auto all10k = measure("delete-all", tenK);
    const auto tenKb = store(10000);  // the delete-all emptied the first one
    auto one10k = measure("delete-one", tenKb);
    auto filter10k = measure("filter", tenKb);
    const auto hundredK = store(100000);
    auto s100k = measure("open", hundredK);
    auto huge = tessary::bench::measureHugeWord(dir, QStringLiteral(TESSARY_EXECUTABLE));

    std::printf(
        "RESULT open_10k_ms=%.2f open_100k_vs_10k=%.2f frame_ms_10k=%.2f frame_100k_vs_100=%.2f "
        "delete_all_10k_ms=%.2f delete_one_10k_frame_ms=%.2f rss_100k_mb=%.2f "
        "floor_frame_ms_10k=%.2f open_empty_ms=%.2f open_10k_wall_ms=%.2f frame_wall_ms_10k=%.2f "
        "delete_all_10k_write_ms=%.2f delete_all_10k_frame_ms=%.2f delete_all_10k_settled_ms=%.2f "
        "delete_one_10k_write_ms=%.2f huge_meaning_block_ms=%.2f huge_recording_play_block_ms=%.2f "
        "huge_save_block_ms=%.2f filter_10k_block_ms=%.2f filter_10k_wall_block_ms=%.2f filter_10k_done_ms=%.2f "
        "filter_vs_frame_10k=%.2f frame_ms=16.7\n",
        s10k["open_ms"], s100k["open_ms"] / s10k["open_ms"], s10k["frame_ms"], s100k["frame_ms"] / s100["frame_ms"],
        all10k["delete_all_ms"], one10k["frame_ms"], s100k["rss_mb"] - empty0["rss_mb"], s10k["floor_ms"],
        empty0["open_ms"], s10k["open_wall_ms"], s10k["frame_wall_ms"], all10k["delete_all_write_ms"],
        all10k["delete_all_frame_ms"], all10k["delete_all_settled_ms"], one10k["write_ms"],
        huge["huge_meaning_block_ms"], huge["huge_recording_play_block_ms"], huge["huge_save_block_ms"],
        filter10k["filter_ms"], filter10k["filter_wall_ms"], filter10k["filter_done_ms"],
        filter10k["filter_ms"] / 16.7);
    return 0;
}
