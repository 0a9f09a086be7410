#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/catalogue/WordNet.h"

namespace tessary::catalogue {

// English -> other language, read backwards from a dictionary whose entries are in the other
// language with English senses (CC-CEDICT, EDICT), or forwards from an English-headed one
// (FreeDict). Each lookup is a short meaning: at most two renderings.
class ReverseIndex {
public:
    struct Candidate {
        std::string text;       // the other language's word
        int rank = 0;           // lower is better
        std::size_t order = 0;  // entry order in the source, for ties
    };
    // `sense` as the source writes it: "to study", "a study", "study (of sth)".
    void add(std::string_view sense, int senseIndex, std::string text, bool popular, std::size_t order);
    // The best renderings for `word`, verbs also through "to word".
    std::vector<std::string> lookup(std::string_view word, std::optional<PartOfSpeech> pos) const;
    bool empty() const { return bySense_.empty(); }
    // Favours renderings that begin many of the source's headwords: a common word is the stem
    // of many compounds, a rare one of few. Call once, after the last add().
    void favourCommonStems(std::vector<std::string> headwords);

private:
    std::map<std::string, std::vector<Candidate>, std::less<>> bySense_;
};

// CC-CEDICT as the cc-cedict package ships it (data/all.js: a JS module holding JSON).
std::optional<ReverseIndex> loadCedict(const std::string& path, std::string& error);

// EDICT in its Debian form (EUC-JP text; UTF-8 is accepted too).
std::optional<ReverseIndex> loadEdict(const std::string& path, std::string& error);

// FreeDict English-Japanese in dictd form: PREFIX.index and PREFIX.dict.dz (or PREFIX.dict).
class FreeDict {
public:
    static std::optional<FreeDict> load(const std::string& prefix, std::string& error);
    // The Japanese of the entry for `word` with the part of speech, else of its first entry.
    std::optional<std::string> lookup(std::string_view word, std::optional<PartOfSpeech> pos) const;

private:
    std::string dict_;
    std::map<std::string, std::vector<std::pair<std::size_t, std::size_t>>, std::less<>> entries_;
};

// Joins at most two renderings with the language's own separator.
std::string joinMeanings(const std::vector<std::string>& parts, std::string_view separator);

}  // namespace tessary::catalogue
