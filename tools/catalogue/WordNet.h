#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::catalogue {

// The four parts of speech WordNet knows, in the order ties are broken.
enum class PartOfSpeech { Noun = 0, Verb = 1, Adjective = 2, Adverb = 3 };
inline constexpr std::array<PartOfSpeech, 4> kPartsOfSpeech = {PartOfSpeech::Noun, PartOfSpeech::Verb,
                                                               PartOfSpeech::Adjective, PartOfSpeech::Adverb};
// "(n)", "(v)", "(adj)", "(adv)": the forms the app spells out.
std::string_view typeLabel(PartOfSpeech pos);

struct Synset {
    std::string definition;             // the gloss before its examples
    std::vector<std::string> examples;  // quoted examples, quotes removed
    std::vector<std::string> usage;     // usage domains, e.g. "vulgarism", "slang"
};

// A lemma's senses under one part of speech, most frequent first.
struct LemmaSenses {
    int taggedSenses = 0;  // how often its senses were seen in the tagged corpus
    std::vector<std::uint32_t> offsets;
};

// The WordNet database as Debian installs it (index.* and data.* in one folder). The data
// files are kept in memory and synsets are read from them by byte offset.
class WordNet {
public:
    // Nullopt with `error` when a file is missing or unreadable.
    static std::optional<WordNet> load(const std::string& folder, std::string& error);

    // Senses of a lemma (lower case, spaces as '_'), nullopt per missing part of speech.
    const std::array<std::optional<LemmaSenses>, 4>* lemma(std::string_view word) const;
    std::optional<Synset> synset(PartOfSpeech pos, std::uint32_t offset) const;
    // Whether `word` is listed as an irregular form of another lemma (went -> go).
    bool isIrregularForm(std::string_view word) const { return irregular_.count(std::string(word)) != 0; }

private:
    std::map<std::string, std::array<std::optional<LemmaSenses>, 4>, std::less<>> lemmas_;
    std::array<std::string, 4> data_;
    std::set<std::string> irregular_;
};

}  // namespace tessary::catalogue
