#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tessary {

// Replaces a file of ours with new contents, atomically and without following a link:
// the bytes go to a fresh temporary file beside the target (created exclusively, never through
// a link), are flushed to disk, and the temporary is renamed over the target. A target that is
// a symbolic link, a folder, a FIFO or a device is refused and left alone, so a link planted in
// place of one of our files never sends our bytes elsewhere. Until commit() succeeds the target
// keeps its old contents; a writer destroyed before that removes its temporary file.
//
//   AtomicFileWriter out(path);
//   if (!out.open() || !out.write(bytes) || !out.commit()) log(out.error());
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path target, mode_t mode = 0600);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file. False (with error()) when the target may not be replaced or
    // the folder takes no new file.
    bool open();
    // Appends bytes to the temporary file; may be called any number of times.
    bool write(std::string_view bytes);
    bool write(const void* data, std::size_t size) { return write({static_cast<const char*>(data), size}); }
    // Flushes, checks the target again and renames the temporary file over it.
    bool commit();
    // Drops the temporary file; the target is untouched.
    void cancel();

    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& temporaryPath() const { return temporary_; }
    // A one-line reason for the last failure.
    const std::string& error() const { return error_; }

private:
    bool fail(std::string what, int err);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    mode_t mode_;
    int fd_ = -1;
    std::string error_;
};

// Renames `finished`, a complete file of ours beside `target`, over `target` and makes the rename
// durable. Refused (reason given, nothing renamed) when a symbolic link, a folder, a FIFO or a
// device is in the target's place. Every file of ours is put in place through this.
std::optional<std::string> moveIntoPlace(const std::filesystem::path& finished, const std::filesystem::path& target);

// The whole of `bytes` as the new contents of `file` (see AtomicFileWriter). Empty on success,
// else a one-line reason.
std::optional<std::string> replaceFileContents(const std::filesystem::path& file, std::string_view bytes,
                                               mode_t mode = 0600);

// Appends `bytes` to `file`, creating it with `mode` when missing. Refuses (reason given) a
// symbolic link, or anything but a regular file, in its place; never blocks on a FIFO.
std::optional<std::string> appendToFile(const std::filesystem::path& file, std::string_view bytes, mode_t mode = 0600);

// Why a read of one of our files failed.
enum class ReadProblem {
    missing,     // no such file
    notRegular,  // a FIFO, device, socket or folder in its place: never opened for reading
    tooLarge,    // more than the caller's limit
    unreadable,  // permissions or an I/O error
};
struct ReadResult {
    std::optional<std::string> bytes;  // set on success
    ReadProblem problem = ReadProblem::missing;
    std::string error;  // one line, when bytes is empty
};
// A regular file of ours open for reading, refused as readRegularFile refuses what is not one
// (a symbolic link, a FIFO, a device, a folder) without blocking. Closes itself when dropped.
class RegularFile {
public:
    static RegularFile open(const std::filesystem::path& file);
    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&& other) noexcept;
    ~RegularFile();

    bool isOpen() const { return fd_ >= 0; }
    // Why it is not open.
    ReadProblem problem() const { return problem_; }
    const std::string& error() const { return error_; }
    // Its size when it was opened.
    std::uint64_t size() const { return size_; }

    enum class Read { ok, end, failed };
    // Fills `out` from `offset` on: end when the file ends first, failed on an I/O error.
    Read readAt(std::uint64_t offset, std::span<unsigned char> out) const;
    int fd() const { return fd_; }

private:
    RegularFile() = default;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    ReadProblem problem_ = ReadProblem::missing;
    std::string error_;
};

// Reads a regular file of ours whole. Anything else in its place, a symbolic link included, is
// refused (notRegular) without blocking: opening a FIFO with no writer, or a device, would hang
// or have side effects, and a link could be anyone's file.
ReadResult readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace tessary
