#pragma once

#include <cstddef>
#include <string_view>

namespace tessary::catalogue {

// Heuristics for a card's content that the app shows as it is but a learner would find odd.

// Whether a meaning ends cut off with "…" or "...". An ellipsis after Chinese or Japanese
// text is the slot of a pattern ("百分之…", "由…组成"), and one after a separator or alone is a
// rendering of its own (the Japanese for "ellipsis"): neither is cut.
bool endsCutOff(std::string_view meaning);

// Syllables of an English word, approximated by its groups of vowels: a "y" that is not
// followed by a vowel counts as one, and a silent final "e" ("make", "above", but not
// "able") and the "ue" of "league" do not.
std::size_t syllableCount(std::string_view word);

// Whether every rendering of a Chinese meaning (separated by "；", ";", "，" or ",") is a
// single Han character; false when there is no rendering.
bool hasOnlySingleCharacterRenderings(std::string_view chinese);

// Whether `example` uses `word` or a regular form of it, whatever the case: a word of the
// example starts with the word ("runs", "running", "analysed", "darkness"), with its final "e"
// dropped before "ing" ("making"), its "y" as "ie" ("studied", "happier") or its "ie" as
// "ying" ("dying"). Each word of a phrase must be there.
bool exampleUsesWord(std::string_view example, std::string_view word);

}  // namespace tessary::catalogue
