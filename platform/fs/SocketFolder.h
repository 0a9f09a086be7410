#pragma once

#include <filesystem>
#include <sys/types.h>

namespace tessary {

// Whether `folder` may hold a socket that only `user` can reach or replace: a real folder (not
// a link) owned by `user` that no one else may enter, below folders where no one else may
// rename or remove it or a folder above it (not writable by others, or sticky like /tmp).
bool isPrivateSocketFolder(const std::filesystem::path& folder, uid_t user);

// The folder for the app's local sockets, the first that is the user's alone:
// $XDG_RUNTIME_DIR, else `tessary-<uid>` in the temporary folder ($TMPDIR or /tmp), else `run`
// in the data folder; the last two made (0700) when missing. A folder whose path is longer than
// `longest` is passed over (a socket's path has a small limit). Empty when none will do: a
// folder planted by another user, open to others or a link is never used.
std::filesystem::path socketFolder(const std::filesystem::path& dataFolder, uid_t user, std::size_t longest);

}  // namespace tessary
