/*
 * Scans the dictionary module line by line, looking only for a quoted key, a colon and a quoted
 * value, and fills a hash map from them. Loading reads the file, parses its text and turns an
 * empty result into an error, so a loaded dictionary has at least one entry. Keys are lower-cased
 * when stored and again when looked up; both sides must keep using the same folding or lookups
 * would miss.
 */
#include "tools/catalogue/Cmudict.h"

#include <cstdlib>

#include "tools/catalogue/FileText.h"

namespace tessary::catalogue {

namespace {

// The JavaScript string starting at `at` (a '"'), unescaped; `at` moves past it. Nullopt when
// there is none.
std::optional<std::string> quoted(std::string_view line, std::size_t& at) {
    if (at >= line.size() || line[at] != '"') return std::nullopt;
    std::string out;
    for (++at; at < line.size(); ++at) {
        if (line[at] == '"') {
            ++at;
            return out;
        }
        // The backslash is dropped and the next byte kept as it is, so an escaped quote does not
        // end the string, and \n would give a plain "n".
        if (line[at] == '\\' && at + 1 < line.size()) ++at;
        out += line[at];
    }
    return std::nullopt;
}

void skipSpaces(std::string_view line, std::size_t& at) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
}

// "word(2)": another pronunciation of "word".
bool isVariantKey(std::string_view key) {
    return key.size() > 3 && key.back() == ')' && key.find('(') != std::string_view::npos;
}

std::string lowercased(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

Cmudict Cmudict::parse(std::string_view text) {
    Cmudict dictionary;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // When the last line has no newline, this goes past the end of the text and stops the
        // loop.
        start = end + 1;
        std::size_t at = 0;
        skipSpaces(line, at);
        const auto key = quoted(line, at);
        skipSpaces(line, at);
        if (!key || at >= line.size() || line[at] != ':') continue;
        ++at;
        skipSpaces(line, at);
        const auto arpabet = quoted(line, at);
        if (!arpabet || arpabet->empty() || isVariantKey(*key)) continue;
        // emplace keeps an entry that is already there, so the first line wins, also between keys
        // that differ only in case.
        dictionary.entries_.emplace(lowercased(*key), *arpabet);
    }
    return dictionary;
}

std::optional<Cmudict> Cmudict::load(const std::string& path, std::string& error) {
    const auto text = readFileText(path, error);
    if (!text) return std::nullopt;
    Cmudict dictionary = parse(*text);
    if (dictionary.size() == 0) {
        error = path + ": no CMU Pronouncing Dictionary entry";
        return std::nullopt;
    }
    return dictionary;
}

// The view points into the map's own string, so it must not outlive the dictionary.
std::optional<std::string_view> Cmudict::arpabet(std::string_view word) const {
    const auto found = entries_.find(lowercased(word));
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}

std::string defaultCmudictPath() {
    const char* sources = std::getenv("TESSARY_SOURCES");
    const char* home = std::getenv("HOME");
    // An empty variable counts as unset; without HOME the path starts from the current directory.
    const std::string folder = sources && *sources
                                   ? std::string(sources)
                                   : std::string(home && *home ? home : ".") + "/.cache/tessary-sources";
    return folder + "/node_modules/cmu-pronouncing-dictionary/index.js";
}

}  // namespace tessary::catalogue
