#include "platform/fs/PrivateFolder.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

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
    // 0700 asks for no more than the umask can take away, so the umask never widens it.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        err = errno;
        return false;
    }
    return true;
}

// The entry of the user database named `name`, if any.
std::optional<uid_t> uidOf(const char* name) {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwnam_r(name, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return std::nullopt;
    return found->pw_uid;
}

// The folders above `folder` on its way from the root, as written and as resolved: a link on the
// way lives in the first, its target's folders in the second.
std::vector<fs::path> foldersAbove(const fs::path& folder) {
    std::vector<fs::path> above;
    std::error_code ec;
    for (const fs::path& path : {fs::absolute(folder, ec).lexically_normal(), fs::canonical(folder, ec)}) {
        if (path.empty()) continue;
        for (fs::path parent = path.parent_path(); !parent.empty(); parent = parent.parent_path()) {
            above.push_back(parent);
            if (parent == parent.root_path()) break;
        }
    }
    return above;
}

}  // namespace

bool groupHoldsOnly(gid_t group, uid_t user) {
    std::vector<char> buffer(65536);
    struct group entry {};
    struct group* found = nullptr;
    // A group we cannot look up may have members we cannot see.
    if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return false;
    for (char** member = found->gr_mem; member && *member; ++member)
        if (uidOf(*member) != user) return false;
    bool alone = true;
    ::setpwent();
    while (const passwd* account = ::getpwent())
        if (account->pw_gid == group && account->pw_uid != user) alone = false;
    ::endpwent();
    return alone;
}

std::optional<std::string> makePrivateFolders(const fs::path& folder) {
    if (folder.empty()) return "no folder given";
    int err = 0;
    if (!makeFolders(folder, err)) return "cannot create " + folder.string() + ": " + std::strerror(err);
    return std::nullopt;
}

std::optional<std::string> ensurePrivateFolder(const fs::path& folder) {
    if (folder.empty()) return "no folder given (neither XDG_DATA_HOME nor HOME is set?)";
    if (auto problem = makePrivateFolders(folder)) return problem;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return "cannot inspect " + folder.string() + ": " + std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return folder.string() + " is not a folder";
    if (info.st_uid != ::geteuid())
        return folder.string() + " belongs to another user (uid " + std::to_string(info.st_uid) +
               "); use a folder of your own";
    if (info.st_mode & S_IWOTH) return folder.string() + " can be written by other users; make it private (chmod o-w)";
    if ((info.st_mode & S_IWGRP) && !groupHoldsOnly(info.st_gid, ::geteuid()))
        return folder.string() + " can be written by the other members of its group (gid " +
               std::to_string(info.st_gid) + "); make it private (chmod g-w)";
    // Whoever may write to a folder above could rename ours away and put another in its place;
    // the sticky bit (as on /tmp) lets them rename only their own.
    for (const fs::path& above : foldersAbove(folder)) {
        struct stat parent {};
        if (::stat(above.c_str(), &parent) != 0) continue;
        if ((parent.st_mode & S_IWOTH) && !(parent.st_mode & S_ISVTX))
            return above.string() + ", a folder above " + folder.string() +
                   ", can be written by other users; make it private (chmod o-w) or use another folder";
    }
    return std::nullopt;
}

}  // namespace tessary
