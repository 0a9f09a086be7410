#include "platform/cloud/OwnFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
    if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(finalPath).constData()) != 0) return false;
    kept_ = true;
    return true;
}

int removeAbandonedTemporaryFiles(const QString& directory, const QString& prefix) {
    constexpr qint64 kGraceSeconds = 60;  // covers the moment between making a file and locking it
    const QStringList names = QDir(directory).entryList({prefix + QStringLiteral("*.part-??????")},
                                                        QDir::Files | QDir::Hidden | QDir::System);
    int removed = 0;
    for (const QString& name : names) {
        const QByteArray path = QFile::encodeName(QDir(directory).filePath(name));
        struct stat info {};
        if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::time(nullptr) - info.st_mtim.tv_sec < kGraceSeconds) continue;
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // Held while it is removed, so its writer cannot be starting on it meanwhile.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.constData()) == 0) ++removed;
        ::close(fd);
    }
    return removed;
}

bool writeOwnFile(const QString& path, const QByteArray& bytes) {
    OwnTemporaryFile file(path);
    return file.write(bytes.constData(), bytes.size()) && file.finish() && file.renameInto(path);
}

}  // namespace tessary
