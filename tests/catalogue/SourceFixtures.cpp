/*
 * Gives the catalogue tests their files on disk: a folder that lives as long as its object, plain
 * read and write helpers, and a small ready-made content file. A folder that cannot be created or
 * a write that fails throws, so the test stops there, while a missing file simply reads as empty
 * text.
 */
#include "tests/catalogue/SourceFixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/WelcomeWord.h"

namespace tessary::catalogue::testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "catalogue-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the pattern then
    // holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code form reports a failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string mp3Base64() {
    const Word welcome = welcomeWord();
    return std::string(*welcome.suk());
}

std::string writeContent(const std::string& folder) {
    const std::string path = folder + "/content.jsonl";
    writeFile(
        path,
        R"j({"word": "study", "type": "(v)", "english_mean": "consider in detail and subject to an analysis", )j"
        R"j("eg": "We studied the plans carefully", "japanese_mean": "研究する", "chinese_mean": "研究；学习"})j"
        "\n"
        R"j({"word": "rapid", "type": "(adj)", "english_mean": "characterized by speed", )j"
        R"j("chinese_mean": "快速的", "vietnamese_mean": "nhanh", "korean_mean": "빠른"})j"
        "\n\n"
        R"j({"word": "analysis", "type": "(n)", "english_mean": "an investigation of the component parts of a whole"})j"
        "\n");
    return path;
}

}  // namespace tessary::catalogue::testing
