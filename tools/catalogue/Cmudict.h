#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tessary::catalogue {

// The CMU Pronouncing Dictionary as the npm package cmu-pronouncing-dictionary ships it: a
// JavaScript module with one `"word": "AH0 B AH1 N D AH0 N S",` line an entry, other
// pronunciations of a word keyed "word(2)", "word(3)".
class Cmudict {
public:
    // Reads the module's text; lines that are no entry are skipped.
    static Cmudict parse(std::string_view text);
    // Nullopt with `error` when the file cannot be read or holds no entry.
    static std::optional<Cmudict> load(const std::string& path, std::string& error);

    // The word's first pronunciation, whatever the case of `word`; nullopt when it has none.
    std::optional<std::string_view> arpabet(std::string_view word) const;
    std::size_t size() const { return entries_.size(); }

private:
    std::unordered_map<std::string, std::string> entries_;
};

// ${TESSARY_SOURCES:-~/.cache/tessary-sources}/node_modules/cmu-pronouncing-dictionary/index.js,
// where tools/fetch-catalogue-sources installs it.
std::string defaultCmudictPath();

}  // namespace tessary::catalogue
