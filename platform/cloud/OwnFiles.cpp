#include "platform/cloud/OwnFiles.h"

#include "platform/fs/SafeFiles.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string_view>

namespace tessary {

bool isPlainDirectory(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

OwnTemporaryFile::OwnTemporaryFile(const QString& finalPath) {
    QByteArray pattern = QFile::encodeName(finalPath) + ".part-XXXXXX";
    // mkstemp opens with O_CREAT | O_EXCL: an existing name, a link included, is never used.
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) return;
    path_ = QFile::decodeName(pattern);
    // The lock goes with the open file, so a second descriptor keeps it past finish().
    ::flock(fd_, LOCK_EX | LOCK_NB);
    lockFd_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
}

OwnTemporaryFile::~OwnTemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!kept_ && !path_.isEmpty()) ::unlink(QFile::encodeName(path_).constData());
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool OwnTemporaryFile::write(const char* data, qint64 size) {
    if (fd_ < 0 || failed_) return false;
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<std::size_t>(size));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            return false;
        }
        data += n;
        size -= n;
        size_ += n;
    }
    return true;
}

void OwnTemporaryFile::reserve(qint64 bytes) {
#ifdef FALLOC_FL_KEEP_SIZE
    // fallocate() itself, not posix_fallocate(), which writes zeros where the call is missing.
    if (fd_ < 0 || failed_ || bytes <= reserved_) return;
    if (::fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes)) == 0) reserved_ = bytes;
#else
    (void)bytes;
#endif
}

bool OwnTemporaryFile::finish() {
    if (fd_ < 0 || failed_) return false;
    // A body shorter than announced leaves reserved room past its end, which would stay taken.
    if (reserved_ > size_) ::ftruncate(fd_, static_cast<off_t>(size_));
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    failed_ = !(synced && closed);
    return !failed_;
}

bool OwnTemporaryFile::renameInto(const QString& finalPath) {
    if (path_.isEmpty() || failed_ || fd_ >= 0) return false;
    if (!isPlainDirectory(QFileInfo(finalPath).absolutePath())) return false;
    if (auto problem =
            moveIntoPlace(QFile::encodeName(path_).toStdString(), QFile::encodeName(finalPath).toStdString())) {
        qWarning().noquote() << "not written:" << QString::fromStdString(*problem);
        return false;
    }
    kept_ = true;
    return true;
}

namespace {

// A name OwnTemporaryFile makes: `prefix`, anything, ".part-" and six characters.
bool isTemporaryName(std::string_view name, std::string_view prefix) {
    constexpr std::string_view kPart = ".part-";
    constexpr std::size_t kTail = kPart.size() + 6;
    return name.size() >= prefix.size() + kTail && name.substr(0, prefix.size()) == prefix &&
           name.substr(name.size() - kTail, kPart.size()) == kPart;
}

// Closes a folder's listing, and with it the descriptor it was opened on.
struct ListingCloser {
    void operator()(DIR* listing) const { ::closedir(listing); }
};

}  // namespace

int removeAbandonedTemporaryFiles(const QString& directory, const QString& prefix) {
    constexpr qint64 kGraceSeconds = 60;  // covers the moment between making a file and locking it
    // Read with the system's calls: a launch runs this on the worker ahead of reading the
    // catalogue, and a listing by name filters first compiles a regular expression.
    const QByteArray namePrefix = QFile::encodeName(prefix);
    const std::string_view ours(namePrefix.constData(), std::size_t(namePrefix.size()));
    const int dir = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return 0;
    const std::unique_ptr<DIR, ListingCloser> listing(::fdopendir(dir));
    if (!listing) {
        ::close(dir);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = ::readdir(listing.get())) {
        const char* name = entry->d_name;
        if (!isTemporaryName(name, ours)) continue;
        struct stat info {};
        if (::fstatat(dir, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::time(nullptr) - info.st_mtim.tv_sec < kGraceSeconds) continue;
        const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // Held while it is removed, so its writer cannot be starting on it meanwhile.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlinkat(dir, name, 0) == 0) ++removed;
        ::close(fd);
    }
    return removed;
}

bool writeOwnFile(const QString& path, const QByteArray& bytes) {
    const auto problem = replaceFileContents(QFile::encodeName(path).toStdString(),
                                             {bytes.constData(), static_cast<std::size_t>(bytes.size())});
    if (problem) qWarning().noquote() << "not written:" << QString::fromStdString(*problem);
    return !problem;
}

}  // namespace tessary
