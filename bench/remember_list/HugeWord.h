#pragma once

#include <QString>

#include <filesystem>
#include <map>
#include <string>

namespace tessary::bench {

// The app itself (`tessary --automation`, offscreen) on one word with a 50 MB meaning and two
// recordings of 100 MB of base64: the longest main-thread block, as its `state` reports it,
// while the word's recording plays (huge_recording_play_block_ms), while it is saved until
// "Added" (huge_save_block_ms), and while the remember screen opens on it in a later launch
// (huge_meaning_block_ms).
std::map<std::string, double> measureHugeWord(const std::filesystem::path& dir, const QString& tessary);

}  // namespace tessary::bench
