#include "platform/fs/SocketFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace tessary {

namespace fs = std::filesystem;

namespace {

// "/a/b/" and "/a/./b" as "/a/b".
fs::path normal(const fs::path& folder) {
    const fs::path clean = folder.lexically_normal();
    return clean.has_filename() || clean == clean.root_path() ? clean : clean.parent_path();
}

// Whether others could rename or remove entries of the folder.
bool othersMayMoveEntries(const fs::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return true;
    return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0;
}

// Made when missing, then checked: an existing folder that fails the check is left as it is.
bool madePrivate(const fs::path& folder, uid_t user) {
    ::mkdir(folder.c_str(), 0700);  // fails when it exists (or is a link): the check decides
    return isPrivateSocketFolder(folder, user);
}

}  // namespace

bool isPrivateSocketFolder(const fs::path& folder, uid_t user) {
    if (folder.empty() || !folder.is_absolute()) return false;
    const fs::path clean = normal(folder);  // a trailing "/" would make lstat follow a link
    struct stat info {};
    if (::lstat(clean.c_str(), &info) != 0) return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != user || (info.st_mode & 077) != 0) return false;
    // Up to the root: a folder above that others may write would let them move this one away.
    for (fs::path above = clean.parent_path();; above = above.parent_path()) {
        if (othersMayMoveEntries(above)) return false;
        if (above == above.root_path()) return true;
    }
}

fs::path socketFolder(const fs::path& dataFolder, uid_t user, std::size_t longest) {
    const auto fits = [longest](const fs::path& folder) { return folder.native().size() <= longest; };
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) {
        const fs::path folder = normal(runtime);
        if (fits(folder) && isPrivateSocketFolder(folder, user)) return folder;
    }
    const char* tmp = std::getenv("TMPDIR");
    const fs::path temporary = normal(tmp && *tmp ? tmp : "/tmp");
    const fs::path shared = temporary / ("tessary-" + std::to_string(user));
    if (fits(shared) && madePrivate(shared, user)) return shared;
    if (!dataFolder.empty()) {
        const fs::path own = normal(dataFolder) / "run";
        if (fits(own) && madePrivate(own, user)) return own;
    }
    return {};
}

}  // namespace tessary
