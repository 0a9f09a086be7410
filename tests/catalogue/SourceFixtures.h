#pragma once

#include <string>

namespace tessary::catalogue::testing {

// A temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void writeFile(const std::string& path, const std::string& text);
std::string readFile(const std::string& path);

// A valid MP3 recording as base64 (the welcome word's UK recording).
std::string mp3Base64();

// Tiny versions of every build source, written into `folder`:
//   wordnet/ (index.*, data.*, *.exc), frequency.json, cedict.js, freedict.index/.dict, edict (EUC-JP).
// Words, most frequent first: "do" (two letters), "Paris" (capitalised), "don" (left of
// "don't"), "study", "days", "ass" (a second sense marked as a vulgarism), "darn" (marked as a
// vulgarism), "felt" (an irregular form of "feel"), "analysis", "xyzzy" (not in WordNet),
// "rapid", "quickly", "studying" (a noun with no meanings of its own in the dictionaries).
struct Sources {
    std::string wordnet, frequency, cedict, freedict, edict;
};
Sources writeSources(const std::string& folder);

}  // namespace tessary::catalogue::testing
