#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace tessary::catalogue {

// Where syllables divide, as learners' dictionaries place their stress marks: the consonants
// between two vowels begin the second syllable as far as English lets a syllable begin
// (maximal onset), so "expensive" is ex.pen.sive and "atlantic" at.lan.tic.

// Whether `consonants` (dictionary symbols: "s", "p", "r", "tʃ") may begin an English
// syllable: any one consonant but "ŋ", a stop or "f", "θ", "ʃ" before "r" or "l" as English has
// them ("pr", "pl", "θr", not "tl"), a consonant before "w" or "j" ("tw", "kj"), "s" before a
// voiceless stop, a nasal, "l", "w", "f", and "s" with a stop and "r", "l", "w" or "j" ("str",
// "spl", "skw"). Empty is legal.
bool isLegalOnset(std::span<const std::string_view> consonants);

// How many of `sounds` (the word's sounds, dictionary symbols) belong to a prefix that keeps its
// last consonant before a vowel, as dictionaries write "unable" /ʌnˈeɪbəl/ and "dishonest"
// /dɪsˈɒnɪst/: "un-", "dis-", "mis-", "non-", "sub-", "out-", "up-" spelt before a vowel letter
// (or "h") and sounded as the prefix. 0 when there is none.
std::size_t prefixSounds(std::string_view word, std::span<const std::string_view> sounds);

}  // namespace tessary::catalogue
