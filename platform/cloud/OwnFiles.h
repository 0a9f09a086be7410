#pragma once

#include <QByteArray>
#include <QString>

namespace tessary {

// Writing the files this client owns (the copy, a download in progress, their side files)
// without ever following a symbolic link planted in their place: new files are created
// exclusively, and a finished file is renamed over the old name, which replaces a link
// instead of writing through it.

// True when path is a directory and not a link to one.
bool isPlainDirectory(const QString& path);

// A new, empty file beside `finalPath`, created exclusively (never an existing file or link),
// open for writing. Removed by the destructor unless it was renamed into place.
class OwnTemporaryFile {
public:
    explicit OwnTemporaryFile(const QString& finalPath);
    ~OwnTemporaryFile();
    OwnTemporaryFile(const OwnTemporaryFile&) = delete;
    OwnTemporaryFile& operator=(const OwnTemporaryFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const QString& path() const { return path_; }
    qint64 size() const { return size_; }
    // Appends everything or fails (and stays failed).
    bool write(const char* data, qint64 size);
    // Flushes to the disk and closes; the file stays for reading until renamed or dropped.
    bool finish();
    // Puts the finished file in place of finalPath atomically.
    bool renameInto(const QString& finalPath);

private:
    QString path_;
    int fd_ = -1;
    qint64 size_ = 0;
    bool failed_ = false;
    bool kept_ = false;
};

// Writes bytes to path through an exclusive temporary file and a rename.
bool writeOwnFile(const QString& path, const QByteArray& bytes);

}  // namespace tessary
