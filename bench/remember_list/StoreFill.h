#pragma once

#include <cstddef>
#include <filesystem>

namespace tessary::bench {

// Makes `file` a store holding `count` words (replacing whatever was there), written in one
// transaction straight through SQLite so that large stores take seconds, not hours. The
// words look like the catalogue's (texts of the usual lengths, short stand-in recordings).
void fillStore(const std::filesystem::path& file, std::size_t count);

}  // namespace tessary::bench
