#include "platform/cloud/PaddedFileText.h"

#include <QFile>
#include <fcntl.h>
#include <simdjson.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace tessary {

namespace {

struct FileDescriptor {
    int fd;
    // Closing the descriptor does not undo a mapping made from it.
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::size_t roundUp(std::size_t n, std::size_t unit) {
    return (n + unit - 1) / unit * unit;
}

}  // namespace

std::optional<PaddedFileText> PaddedFileText::load(const QString& path, Pages pages) {
    // A FIFO or device in the copy's place must not block the reader, and a link there is not
    // our file.
    FileDescriptor file{::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) return std::nullopt;
    const auto size = static_cast<std::size_t>(info.st_size);
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t mapped = roundUp(size, page) + roundUp(simdjson::SIMDJSON_PADDING, page);

    // Zero pages for the whole span first, so the padding is always there to read; then the
    // file over the front of it. The tail of the file's last page reads as zeros too.
    void* memory = ::mmap(nullptr, mapped, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return std::nullopt;
    PaddedFileText result(static_cast<char*>(memory), size, mapped);
    if (size > 0 &&
        ::mmap(memory, size, PROT_READ, MAP_PRIVATE | MAP_FIXED | (pages == Pages::readNow ? MAP_POPULATE : 0), file.fd,
               0) == MAP_FAILED)
        return std::nullopt;
    return result;
}

PaddedFileText::PaddedFileText(PaddedFileText&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

PaddedFileText& PaddedFileText::operator=(PaddedFileText&& other) noexcept {
    // Moving onto itself would otherwise unmap the text it is meant to keep.
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

PaddedFileText::~PaddedFileText() {
    release();
}

void PaddedFileText::dropResidentPages(std::size_t offset, std::size_t length) const {
    if (!data_ || offset >= size_) return;
    length = std::min(length, size_ - offset);
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t begin = roundUp(offset, page);
    // Partly covered pages stay, except the file's last one when the range reaches the end. With
    // 4096-byte pages and a size of 10000, offset 5000 and length 5000 drop 8192 to 12288.
    const std::size_t end = offset + length == size_ ? roundUp(size_, page) : (offset + length) / page * page;
    if (end > begin) ::madvise(data_ + begin, end - begin, MADV_DONTNEED);
}

void PaddedFileText::release() {
    if (data_) ::munmap(data_, mapped_);
    // Null marks the span as gone, so a second call does nothing.
    data_ = nullptr;
}

}  // namespace tessary
