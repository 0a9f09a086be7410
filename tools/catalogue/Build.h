#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessary::catalogue {

struct BuildOptions {
    std::string output;
    std::size_t words = 22000;
    bool recordings = false;
    bool progress = true;  // a bar on stderr when it is a terminal
    // The words, senses and meanings, one JSON object a line, as the content stage writes them;
    // when empty the stage is run (see runContentStage) and its file kept in `cache`.
    std::string content;
    // With `recordings`: each word's UK and US recordings, one JSON object a line ({"word",
    // "uk_voice_b64", "us_voice_b64"}), as the voices stage writes them; when empty the stage is
    // run (see runVoicesStage).
    std::string recordingsFile;
    std::string wordnet;  // passed on to the content stage when set
    std::string cmudict;  // the CMU Pronouncing Dictionary's npm file; defaultCmudictPath() when empty
    std::string python;   // the interpreter for the content stage; defaultPython() when empty
    std::string cache;    // where the stage's files are kept; defaultCacheFolder() when empty
};

// $TESSARY_PYTHON, else the virtual environment tools/fetch-catalogue-sources makes ($TESSARY_VENV,
// ~/.cache/tessary-venv), else python3.
std::string defaultPython();
// $XDG_CACHE_HOME/tessary-catalogue (or ~/.cache/tessary-catalogue).
std::string defaultCacheFolder();

// One card's content as the content stage gives it.
struct ContentEntry {
    std::string word, type, en, eg, vi, jp, kr, cn;
};

// Reads the content stage's lines; nullopt with `error` naming the line that is not an object
// with a "word", or a word that comes twice. Sorted by word.
std::optional<std::vector<ContentEntry>> readContent(const std::string& text, std::string& error);

// Runs `python -m content` from this tool's source folder, writing `output`; false with `error`
// when it cannot start or fails (its own messages go to stderr).
bool runContentStage(const BuildOptions& options, const std::string& output, std::string& error);

// One word's recordings, MP3 as base64, as the voices stage gives them.
struct Recordings {
    std::string uk, us;
};

// Reads the voices stage's lines by word; nullopt with `error` naming the line that is not an
// object with a "word".
std::optional<std::map<std::string, Recordings, std::less<>>> readRecordings(const std::string& text,
                                                                             std::string& error);

// Runs `python -m voices` (Piper voices from the model hub) for `words`, writing `output`.
bool runVoicesStage(const BuildOptions& options, const std::vector<std::string>& words, const std::string& output,
                    std::string& error);

struct BuildSummary {
    std::size_t words = 0;
    std::size_t withExample = 0, withJapanese = 0, withChinese = 0, withVietnamese = 0, withKorean = 0;
    std::size_t withUkPhonetic = 0, withUsPhonetic = 0, recordings = 0;
    std::size_t bytes = 0;
    double seconds = 0;
};

// Builds and writes the catalogue; nullopt with `error` on a missing source, a failed stage or a
// failed write (the output file is then left as it was).
std::optional<BuildSummary> buildCatalogue(const BuildOptions& options, std::string& error);

// One entry line as the build writes it (keys in record order, absent keys left out).
struct BuiltWord {
    std::string id, word, eg, type, vi, en, kr, jp, cn, puk, pus, suk, sus;
};
std::string catalogueLine(const BuiltWord& word);

}  // namespace tessary::catalogue
