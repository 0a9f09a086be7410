#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace tessary {

// Creates `folder` and any missing parents readable by the user only (0700, whatever the
// umask); folders already there are left as they are. Empty when it exists afterwards, else a
// one-line reason.
std::optional<std::string> makePrivateFolders(const std::filesystem::path& folder);

// Makes sure `folder` can safely hold our files: creates it (see makePrivateFolders) when it is
// missing, then checks it is a folder owned by this user that no other user may write to:
// neither others nor, unless only this user is in it, the folder's group. The folders above it
// may be links and may belong to anyone, but none may be writable by others without the
// sticky bit. Anyone who can write to the folder could swap our files for links or read them.
// Empty when fine, else a one-line reason for the user.
std::optional<std::string> ensurePrivateFolder(const std::filesystem::path& folder);

// Whether nobody but `user` belongs to `group`: no other user has it as their primary group
// and the group lists no other member (a user-private group, say).
bool groupHoldsOnly(gid_t group, uid_t user);

}  // namespace tessary
