#pragma once

#include <optional>
#include <string>

namespace tessary::catalogue {

// A whole file as bytes, or nullopt with `error` saying why (missing, unreadable, a folder).
std::optional<std::string> readFileText(const std::string& path, std::string& error);

// Writes `text` to a temporary file beside `path`, flushes it and renames it into place, so a
// failure or an interruption leaves whatever was there before. False with `error` on failure.
bool writeFileAtomically(const std::string& path, const std::string& text, std::string& error);

}  // namespace tessary::catalogue
