#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tessary {

// Makes sure `folder` can safely hold our files: creates it (and missing parents) readable by
// the user only when it is missing, then checks it is a folder owned by this user that no
// other user may write to. Anyone who can write to the folder could swap our files for links
// or read them. Empty when fine, else a one-line reason for the user.
std::optional<std::string> ensurePrivateFolder(const std::filesystem::path& folder);

}  // namespace tessary
