/*
 * Creates a folder path from the top down, then inspects what is there and turns the first failed
 * check into a message. The checks run after creation, so a folder that already existed meets the
 * same rules as a new one.
 */
#include "platform/fs/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tessary {

namespace fs = std::filesystem;

namespace {

bool makeFolders(const fs::path& folder, int& err) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) return true;
    if (errno != ENOENT) {
        err = errno;
        return false;
    }
    // With only /a present, /a/b/c makes b, then c. The comparison with the parent ends the
    // recursion at the root, which is its own parent.
    if (folder.has_parent_path() && folder.parent_path() != folder && !makeFolders(folder.parent_path(), err))
        return false;
    // EEXIST means something else created it since the stat.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        err = errno;
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> ensurePrivateFolder(const fs::path& folder) {
    if (folder.empty()) return "no folder given (neither XDG_DATA_HOME nor HOME is set?)";
    int err = 0;
    if (!makeFolders(folder, err)) return "cannot create " + folder.string() + ": " + std::strerror(err);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return "cannot inspect " + folder.string() + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return folder.string() + " is not a folder";
    if (info.st_uid != ::geteuid())
        return folder.string() + " belongs to another user (uid " + std::to_string(info.st_uid) +
               "); use a folder of your own";
    if (info.st_mode & S_IWOTH) return folder.string() + " can be written by other users; make it private (chmod o-w)";
    return std::nullopt;
}

}  // namespace tessary
