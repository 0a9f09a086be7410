#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::catalogue {

// One symbol of a phonetic transcription, as a learner's dictionary or espeak-ng writes it.
struct PhoneticSymbol {
    enum class Kind { Vowel, Consonant, Primary, Secondary };
    std::string_view text;  // "aɪ", "ɑː", "tʃ", "n̩", "ˈ"
    Kind kind = Kind::Consonant;

    bool isVowel() const { return kind == Kind::Vowel; }
    bool isConsonant() const { return kind == Kind::Consonant; }
    bool isStress() const { return kind == Kind::Primary || kind == Kind::Secondary; }
};

using PhoneticWord = std::vector<PhoneticSymbol>;

// The space-separated words of a transcription (its slashes, if any, are dropped), each as its
// symbols, which view `transcription`. A vowel takes its length mark and diacritics ("ɑː",
// "ɔ̃"); the diphthongs "aɪ", "aʊ", "eɪ", "ɔɪ", "əʊ", "oʊ", "ɪə", "eə", "ɛə", "ʊə" are one
// vowel each, so "iə" and "aɪə" are two; a syllabic consonant ("n̩", or Oxford's unmarked
// "l", "n", "m" after an obstruent and before no vowel, /ˈliːɡl/) counts as a vowel, and
// "tʃ", "dʒ" are one consonant. Syllable dots, brackets and superscript (optional) sounds are
// skipped.
std::vector<PhoneticWord> phoneticWords(std::string_view transcription);

std::size_t vowelCount(const PhoneticWord& word);

// The syllable (counted from 0) that the word's primary stress mark stands in: the number of
// vowels before it. 0 for a word of one syllable that has no mark; nullopt when the word has
// no primary stress, or more than one.
std::optional<std::size_t> primaryStressSyllable(const PhoneticWord& word);

// `text` without its length marks ("ː").
std::string withoutLengthMarks(std::string_view text);

// The words of a transcription, split at spaces ("/ˈhæv ə/" has two).
std::vector<std::string_view> spaceSeparated(std::string_view text);

}  // namespace tessary::catalogue
