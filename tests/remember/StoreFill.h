#pragma once

#include <filesystem>

namespace tessary::testing {

// Adds `count` words ("word0" with the type "(n)" and the meaning "Meaning 0", and so on) to
// the store file in one transaction straight through SQLite; the store must not be open.
void fillStore(const std::filesystem::path& file, int count);

}  // namespace tessary::testing
