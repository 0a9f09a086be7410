/*
 * Prepares lower-cased copies of a catalogue's spellings and meanings, then answers from them in
 * two ways: a hash lookup for an exact spelling and a scan over the entries for a text inside one.
 * Entries stand at their words' positions in the catalogue, so the positions returned hold only
 * for the list the index was built from.
 */
#include "core/WordSearch.h"

#include <algorithm>
#include <array>

#include "core/TextCase.h"

namespace tessary {

namespace {

constexpr char kSeparator = '\n';  // a query is one line, so it never spans two meanings

constexpr std::array<Word::Field, 5> kMeaningFields{Word::Field::en, Word::Field::vi, Word::Field::jp, Word::Field::kr,
                                                    Word::Field::cn};

}  // namespace

std::string WordSearchIndex::key(std::string_view text) {
    return lowercased(trimmedBlanks(text));
}

WordSearchIndex::WordSearchIndex(std::span<const Word> words) {
    entries_.reserve(words.size());
    byName_.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Word& word = words[i];
        Entry entry;
        if (const TextView name = word.name()) entry.name = key(*name);
        for (const Word::Field field : kMeaningFields) {
            if (const TextView meaning = word.text(field)) {
                std::string lowered = lowercased(*meaning);
                // A line break inside a meaning would pass for its end. "cat" and "con mèo" are
                // held as two closed lines, so the query "cat con" doesn't match across them.
                std::replace(lowered.begin(), lowered.end(), kSeparator, ' ');
                entry.meanings += lowered;
                entry.meanings += kSeparator;
            }
        }
        // try_emplace keeps the first of several words spelt alike. A word without a spelling
        // stays out of the map but still takes an entry, which keeps the positions in step.
        if (!entry.name.empty()) byName_.try_emplace(entry.name, i);
        entries_.push_back(std::move(entry));
    }
}

std::optional<std::size_t> WordSearchIndex::exact(std::string_view name) const {
    const auto it = byName_.find(key(name));
    if (it == byName_.end()) return std::nullopt;
    return it->second;
}

WordSearchIndex::Result WordSearchIndex::find(std::string_view query, std::size_t limit) const {
    Result result;
    std::string needle = key(query);
    std::replace(needle.begin(), needle.end(), kSeparator, ' ');
    // An empty needle would be found at the start of every spelling.
    if (needle.empty()) return result;
    struct Hit {
        int rank;
        std::size_t length;
        std::size_t index;
        bool operator<(const Hit& other) const {
            if (rank != other.rank) return rank < other.rank;
            if (length != other.length) return length < other.length;
            return index < other.index;
        }
    };
    std::vector<Hit> hits;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& entry = entries_[i];
        // For "cat", the word "cat" ranks 0, "cattle" 1, "bobcat" 2, and "kitten" with the meaning
        // "a small cat" 3.
        const auto at = entry.name.find(needle);
        int rank;
        if (at == 0 && entry.name.size() == needle.size())
            rank = 0;
        else if (at == 0)
            rank = 1;
        else if (at != std::string::npos)
            rank = 2;
        else if (entry.meanings.find(needle) != std::string::npos)
            rank = 3;
        else
            continue;
        hits.push_back({rank, entry.name.size(), i});
    }
    result.total = hits.size();
    const std::size_t kept = std::min(limit, hits.size());
    // Sorts only the part that is returned. The index breaks the last ties, so the same search
    // gives the same order each time.
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(kept), hits.end());
    result.indexes.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) result.indexes.push_back(hits[i].index);
    return result;
}

}  // namespace tessary
