#pragma once

#include <string>
#include <string_view>

namespace tessary::catalogue {

// Heuristics for a phonetic spelling ("/…/") written as espeak-ng writes it rather than as a
// learner's dictionary does (see Phonetics.h). `word` is the card's word.

// Whether a stress mark stands between a consonant (other than "ŋ") and a vowel: espeak puts
// it before the stressed vowel (/ɐbˈʌndəns/) where a dictionary puts it before the syllable,
// which takes the consonant (/əˈbʌndəns/). After a prefix that keeps its consonant ("unable"
// /ʌnˈeɪbəl/, see prefixSounds) it is a dictionary's.
bool hasStressBeforeVowel(std::string_view phonetic, std::string_view word);

// Whether a word of one syllable carries a stress mark (/bˈɔːl/).
bool hasStressOnOneSyllable(std::string_view phonetic);

// Whether a word has more than one primary stress mark.
bool hasSeveralPrimaryStresses(std::string_view phonetic);

// The symbols of espeak-ng's own that dictionaries do not use, each once, space-separated in
// the order found ("ɐ ɹ"); empty when there is none: ɐ, ᵻ, the flap ɾ, ɹ, the glottal stop ʔ,
// TRAP written "a" (not in "aɪ", "aʊ"), "oː", and the diacritics for syllabic consonants (n̩),
// palatalisation (nʲ) and ties (t͡ʃ).
std::string espeakSymbolsIn(std::string_view phonetic);

}  // namespace tessary::catalogue
