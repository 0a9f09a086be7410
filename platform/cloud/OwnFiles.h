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
// open for writing. Removed by the destructor unless it was renamed into place. Locked
// (flock) for as long as this object lives, so that a file left behind by a run that ended
// without its destructor can be told from one being written.
class OwnTemporaryFile {
public:
    explicit OwnTemporaryFile(const QString& finalPath);
    ~OwnTemporaryFile();
    OwnTemporaryFile(const OwnTemporaryFile&) = delete;
    OwnTemporaryFile& operator=(const OwnTemporaryFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    const QString& path() const { return path_; }
    qint64 size() const { return size_; }
    // Sets aside room on the disk for a body of `bytes` (its announced length, say), without
    // changing the file's size: a long body is then written without claiming room a page at a
    // time, which on ext4 makes writing it take about two fifths longer. Only a hint: where the
    // file system cannot, nothing happens, and the writes claim their room as usual.
    void reserve(qint64 bytes);
    // Appends everything or fails (and stays failed).
    bool write(const char* data, qint64 size);
    // Gives back room reserved beyond what was written, flushes to the disk and closes; the
    // file stays for reading until renamed or dropped.
    bool finish();
    // Puts the finished file in place of finalPath atomically (moveIntoPlace): refused, and
    // logged, when a link or anything but a regular file is in its place.
    bool renameInto(const QString& finalPath);

private:
    QString path_;
    int fd_ = -1;
    int lockFd_ = -1;  // holds the lock after finish() closes fd_
    qint64 size_ = 0;
    qint64 reserved_ = 0;
    bool failed_ = false;
    bool kept_ = false;
};

// Removes the temporary files (of OwnTemporaryFile) in `directory` whose name starts with
// `prefix` and that no running process holds: what a run that crashed or was killed left
// behind, a whole download perhaps. One made in the last minute is left alone, whoever holds
// it. Returns how many were removed.
int removeAbandonedTemporaryFiles(const QString& directory, const QString& prefix = {});

// Writes bytes to path as replaceFileContents() does; a refusal or failure is logged.
bool writeOwnFile(const QString& path, const QByteArray& bytes);

}  // namespace tessary
