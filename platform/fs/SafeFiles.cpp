/*
 * Replaces, appends to and reads files through raw POSIX calls, turning away whatever is not a
 * regular file at the final path name. A replacement runs open(), write() and commit() on one
 * writer, whose state is the descriptor and name of a temporary sibling; moveIntoPlace() then
 * renames that over the target. A step that fails goes through fail(), which keeps the reason and
 * drops the temporary, so the writer needs open() again before it takes more bytes. Reads start in
 * RegularFile::open(), which checks the name, opens it and checks the descriptor.
 */
#include "platform/fs/SafeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace tessary {

namespace fs = std::filesystem;

namespace {

// Takes the error number as an argument, so the text does not depend on what errno holds by the
// time it is built: "cannot open", /a/b and ENOENT give "cannot open /a/b: No such file or
// directory".
std::string describe(const std::string& what, const fs::path& path, int err) {
    return what + " " + path.string() + ": " + std::strerror(err);
}

// Whether `target` may be replaced: missing, or a regular file (not a link to one).
std::optional<std::string> replaceableProblem(const fs::path& target) {
    struct stat info {};
    // lstat() reports on a link itself; stat() would report on what it points to, and a link to a
    // regular file would pass. A missing parent folder also gives ENOENT and passes here; open()
    // then fails when it creates the temporary.
    if (::lstat(target.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt;
        return describe("cannot inspect", target, errno);
    }
    if (S_ISLNK(info.st_mode)) return "refusing to write " + target.string() + ": it is a symbolic link";
    if (!S_ISREG(info.st_mode)) return "refusing to write " + target.string() + ": it is not a regular file";
    return std::nullopt;
}

std::string randomSuffix() {
    std::random_device device;
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    // The array's size counts its closing NUL, so 37 - 1 = 36 keeps the index within 0 to 35.
    for (int i = 0; i < 12; ++i) suffix += kDigits[device() % (sizeof kDigits - 1)];
    return suffix;
}

void syncFolder(const fs::path& folder) {
    // The parent path of a bare file name is empty, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // makes the rename itself durable; a failure leaves the old name, still whole
    ::close(fd);
}

// write() may take fewer bytes than offered: of 10 it may take 4, and the next turn offers the
// other 6. On false, errno is still that of the failed write, and part of the bytes may already be
// in the file.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(fs::path target, mode_t mode) : target_(std::move(target)), mode_(mode) {}

AtomicFileWriter::~AtomicFileWriter() {
    cancel();
}

// With `err` 0, `what` is already the whole message; otherwise the target and the system's reason
// are added. Returns false so that callers can return its result directly.
bool AtomicFileWriter::fail(std::string what, int err) {
    error_ = err ? describe(what, target_, err) : std::move(what);
    cancel();
    return false;
}

bool AtomicFileWriter::open() {
    // Drops an attempt left unfinished, whose descriptor and temporary file would otherwise be
    // lost track of.
    cancel();
    error_.clear();
    if (auto problem = replaceableProblem(target_)) return fail(*problem, 0);
    // A name of our own beside the target, so the rename stays within one file system.
    for (int attempt = 0; attempt < 16 && fd_ < 0; ++attempt) {
        temporary_ = target_;
        temporary_ += ".tmp-" + randomSuffix();
        // O_EXCL makes the call fail when the name is taken, even by a dangling link, so the file
        // is always a new one. A taken name (EEXIST) only leads to another random one, up to 16
        // tries.
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_);
        if (fd_ < 0 && errno != EEXIST) {
            const int err = errno;
            // Cleared before fail(), whose cancel() would otherwise unlink a name this writer did
            // not create.
            temporary_.clear();
            return fail("cannot create a file beside", err);
        }
    }
    if (fd_ < 0) {
        // The last name tried belongs to someone else's file, so cancel() must not see it.
        temporary_.clear();
        return fail("cannot create a file beside", EEXIST);
    }
    ::fchmod(fd_, mode_);  // the umask may have taken bits the caller asked for
    return true;
}

bool AtomicFileWriter::write(std::string_view bytes) {
    if (fd_ < 0) return fail("not open for writing: " + target_.string(), 0);
    if (!writeAll(fd_, bytes)) return fail("cannot write", errno);
    return true;
}

bool AtomicFileWriter::commit() {
    if (fd_ < 0) return fail("not open for writing: " + target_.string(), 0);
    // Flushed before the rename: after a crash the target's name could otherwise lead to a file
    // whose bytes never reached the disk.
    if (::fsync(fd_) != 0) return fail("cannot flush", errno);
    // fd_ becomes -1 before the result is known, so the cancel() inside fail() cannot close the
    // same number twice; by then it could belong to another file.
    if (::close(std::exchange(fd_, -1)) != 0) return fail("cannot flush", errno);
    if (auto problem = moveIntoPlace(temporary_, target_)) return fail(*problem, 0);
    // After the rename the name is no longer ours, so the destructor's cancel() must find nothing
    // to unlink.
    temporary_.clear();
    return true;
}

void AtomicFileWriter::cancel() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

std::optional<std::string> moveIntoPlace(const fs::path& finished, const fs::path& target) {
    // Checked just before the rename: a link planted meanwhile is refused too. (rename() itself
    // never follows a link in the target's place; it would replace the link.)
    if (auto problem = replaceableProblem(target)) return problem;
    // On failure `finished` stays where it is and the caller has to remove it, as commit() does
    // through fail().
    if (::rename(finished.c_str(), target.c_str()) != 0) return describe("cannot replace", target, errno);
    syncFolder(target.parent_path());
    return std::nullopt;
}

std::optional<std::string> replaceFileContents(const fs::path& file, std::string_view bytes, mode_t mode) {
    AtomicFileWriter writer(file, mode);
    // The chain stops at the first failure; a further call would replace its reason with "not open
    // for writing".
    if (writer.open() && writer.write(bytes) && writer.commit()) return std::nullopt;
    return writer.error();
}

std::optional<std::string> appendToFile(const fs::path& file, std::string_view bytes, mode_t mode) {
    // O_NOFOLLOW refuses a link; O_NONBLOCK keeps a FIFO with no reader from hanging the open.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    // A FIFO without a reader fails here (ENXIO); one with a reader opens and is turned away by
    // the fstat() check.
    if (fd < 0) {
        if (errno == ELOOP) return "refusing to write " + file.string() + ": it is a symbolic link";
        return describe("cannot open", file, errno);
    }
    struct stat info {};
    std::optional<std::string> problem;
    // Asks about the descriptor, not the name, so what is checked is what gets written.
    if (::fstat(fd, &info) != 0)
        problem = describe("cannot inspect", file, errno);
    else if (!S_ISREG(info.st_mode))
        problem = "refusing to write " + file.string() + ": it is not a regular file";
    else if (!writeAll(fd, bytes))
        problem = describe("cannot write", file, errno);
    ::close(fd);
    return problem;
}

RegularFile RegularFile::open(const fs::path& file) {
    RegularFile result;
    // Moves `result` out explicitly: it is captured by reference, so a plain return would try to
    // copy it, and the class cannot be copied.
    auto failed = [&](ReadProblem problem, std::string error) {
        result.problem_ = problem;
        result.error_ = std::move(error);
        if (result.fd_ >= 0) ::close(std::exchange(result.fd_, -1));
        return std::move(result);
    };
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return failed(ReadProblem::missing, describe("no file", file, errno));
        return failed(ReadProblem::unreadable, describe("cannot inspect", file, errno));
    }
    if (S_ISLNK(info.st_mode)) return failed(ReadProblem::notRegular, file.string() + " is a symbolic link");
    if (!S_ISREG(info.st_mode)) return failed(ReadProblem::notRegular, file.string() + " is not a regular file");
    // The node may be swapped between the look and the open: open without following a link or
    // blocking, and look again at what was opened.
    result.fd_ = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (result.fd_ < 0) {
        if (errno == ELOOP) return failed(ReadProblem::notRegular, file.string() + " is a symbolic link");
        if (errno == ENOENT) return failed(ReadProblem::missing, describe("no file", file, errno));
        return failed(ReadProblem::unreadable, describe("cannot open", file, errno));
    }
    if (::fstat(result.fd_, &info) != 0)
        return failed(ReadProblem::unreadable, describe("cannot inspect", file, errno));
    if (!S_ISREG(info.st_mode)) return failed(ReadProblem::notRegular, file.string() + " is not a regular file");
    // The size at this moment only; the file may still grow, so readRegularFile() counts again
    // while reading.
    result.size_ = static_cast<std::uint64_t>(info.st_size);
    return result;
}

// The source is left with -1, so just one object closes the descriptor.
RegularFile::RegularFile(RegularFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      problem_(other.problem_),
      error_(std::move(other.error_)) {}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    // Without this check a self-move would close the descriptor and then keep its number.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
        problem_ = other.problem_;
        error_ = std::move(other.error_);
    }
    return *this;
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) ::close(fd_);
}

// pread() leaves the file position alone, so calls may come in any order. With 100 bytes wanted at
// offset 50 of a 130-byte file, 80 arrive, the next read gives 0 and the result is `end`; those 80
// are in `out`, but their count is not reported.
RegularFile::Read RegularFile::readAt(std::uint64_t offset, std::span<unsigned char> out) const {
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Read::failed;
        if (n == 0) return Read::end;
        done += static_cast<std::size_t>(n);
    }
    return Read::ok;
}

ReadResult readRegularFile(const fs::path& file, std::size_t maxBytes) {
    ReadResult result;
    auto failed = [&](ReadProblem problem, std::string error) {
        result.problem = problem;
        result.error = std::move(error);
        return result;
    };
    const RegularFile opened = RegularFile::open(file);
    if (!opened.isOpen()) return failed(opened.problem(), opened.error());
    // Borrowed: `opened` closes it on every way out.
    const int fd = opened.fd();
    if (opened.size() > maxBytes)
        return failed(ReadProblem::tooLarge, file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failed(ReadProblem::unreadable, describe("cannot read", file, errno));
        }
        if (n == 0) break;
        // Checked before appending, so `bytes` never exceeds the limit; a file of exactly maxBytes
        // is accepted.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            return failed(ReadProblem::tooLarge,
                          file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    // Set only after the end was reached, so a partial read is never handed out. An empty file
    // gives an empty string, not nullopt.
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace tessary
