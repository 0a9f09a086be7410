#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Word.h"

namespace tessary {

// A catalogue made ready for finding its words: every spelling and every meaning (English,
// Vietnamese, Japanese, Korean, Chinese) lower-cased once, so that a search is one pass over
// plain text. Built away from the window; read-only once built, so any thread may search it.
class WordSearchIndex {
public:
    explicit WordSearchIndex(std::span<const Word> words);

    // How many catalogue words it was built from.
    std::size_t size() const { return entries_.size(); }

    struct Result {
        std::vector<std::size_t> indexes;  // catalogue positions, best first, at most the limit asked for
        std::size_t total = 0;             // every word that matches
    };
    // The words whose spelling or a meaning holds `query`, ignoring case and the blanks around
    // it: first the word spelt exactly so, then spellings that start with it, then spellings
    // that hold it, then meanings that hold it; shorter spellings first within each. An empty
    // query finds nothing.
    Result find(std::string_view query, std::size_t limit) const;

    // The catalogue position of the first word spelt `name`, ignoring case and the blanks
    // around it.
    std::optional<std::size_t> exact(std::string_view name) const;

    // A text as this index compares it: trimmed of blanks and lower-cased.
    static std::string key(std::string_view text);

private:
    struct Entry {
        std::string name;      // lower-cased spelling
        std::string meanings;  // lower-cased meanings, each closed by a separator no query holds
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> byName_;
};

}  // namespace tessary
