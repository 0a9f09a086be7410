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

// A content stage's output for three words, written into `folder`; returns its path. "study"
// has every field the stage gives, "rapid" Vietnamese and Korean too, "analysis" only its
// definition; they are not in alphabetical order, and a blank line sits between two of them.
std::string writeContent(const std::string& folder);

}  // namespace tessary::catalogue::testing
