/*
 * Reads a whole file into memory, and replaces a file by way of a temporary one. Both functions
 * signal failure through their return value and put the path and the reason in error.
 */
#include "tools/catalogue/FileText.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessary::catalogue {

std::optional<std::string> readFileText(const std::string& path, std::string& error) {
    std::error_code code;
    // Tested first because on Linux a folder can be opened as a stream and fails only when read.
    // With an error_code the test does not throw; a missing path yields false and is reported by
    // the open below.
    if (std::filesystem::is_directory(path, code)) {
        error = path + ": is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = path + ": read failed";
        return std::nullopt;
    }
    return std::move(text).str();
}

bool writeFileAtomically(const std::string& path, const std::string& text, std::string& error) {
    // The same folder means the same file system, which rename needs to replace the target in one
    // step.
    std::string temporary = path + ".partXXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        error = "cannot create a temporary file beside " + path + ": " + std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // fsync puts the bytes on disk before the rename makes them visible. mkstemp gives access to
    // the owner alone, so the mode is widened.
    const bool ok = written == text.size() && ::fsync(fd) == 0 && ::fchmod(fd, 0644) == 0;
    // Kept because close may change errno.
    const int savedErrno = errno;
    ::close(fd);
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(ok ? errno : savedErrno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace tessary::catalogue
