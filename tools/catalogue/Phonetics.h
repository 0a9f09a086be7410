#pragma once

#include <string>
#include <string_view>

namespace tessary::catalogue {

// Phonetic spellings in the style of a learner's dictionary (Cambridge, Oxford), "/…/", from
// what espeak-ng and the CMU Pronouncing Dictionary give. The stress mark stands before the
// stressed syllable and only on words of more than one syllable; the symbols are the
// dictionaries' broad ones (ə, not espeak's ɐ; ɪ, not ᵻ; t, not the flap ɾ; r, not ɹ).

enum class Accent { British, American };

// espeak-ng's IPA for `word` (as espeak_TextToPhonemes gives it, phonemes separated by "_" or
// not, stress marks before the vowels), in dictionary style: British from the RP voice (e for
// DRESS, əʊ, eə, ɪə, the weak i of "happy"), American from the US voice with its r-coloured
// vowels (ɝː, ɚ, ɑːr, er) and the vowel of THOUGHT as ɑː, as Cambridge writes it. Empty when
// espeak gives nothing.
std::string espeakPhonetic(std::string_view word, std::string_view espeakIpa, Accent accent);

// A CMU Pronouncing Dictionary entry ("AH0 B AH1 N D AH0 N S", stress 1 primary and 2
// secondary) in American dictionary style, with the same symbols as espeakPhonetic's.
std::string arpabetPhonetic(std::string_view word, std::string_view arpabet);

}  // namespace tessary::catalogue
