#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessary::catalogue {

enum class Stress { None, Secondary, Primary };

// One sound of a word in a learner's dictionary's symbols ("ɑː", "tʃ", "ə").
struct Sound {
    std::string symbol;
    bool vowel = false;
    Stress stress = Stress::None;  // vowels only
};

// The sounds of `text`, written in a dictionary's symbols ("ɑːr", "aɪə"), the first vowel
// taking `stress`.
std::vector<Sound> soundsOf(std::string_view text, Stress stress);

// The stresses of a word's vowels as learners' dictionaries mark them: none on a word of one
// syllable; exactly one primary (the last, when a source gives several, the others becoming
// secondary; the last secondary, else the first full vowel, when it gives none); secondary
// stress only before the primary and never on a weak vowel ("ə", "ɚ", "i", "u"); a full first
// vowel two syllables or more before a primary with no stress before it takes one
// ("conversation" /ˌkɒnvəˈseɪʃən/).
void settleStresses(std::vector<Sound>& sounds);

// One word's sounds written with each stress mark before its syllable, the syllable taking as
// many of the consonants before its vowel as may begin an English syllable (see
// isLegalOnset), but none of a prefix's (prefixSounds). `word` is its spelling, for the prefix;
// the stresses are settled first.
std::string dictionaryStyle(std::string_view word, std::vector<Sound> sounds);

}  // namespace tessary::catalogue
