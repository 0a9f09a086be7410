/*
 * Answers two questions for dividing a word into syllables, from fixed tables and without any
 * state. isLegalOnset decides by the number of consonants, handing pairs to isLegalPair;
 * prefixSounds matches a word's spelling and its sounds against kPrefixes. Symbols are compared as
 * whole strings, so an affricate such as "tʃ" has to arrive as one element.
 */
#include "tools/catalogue/Syllables.h"

#include <algorithm>
#include <initializer_list>

namespace tessary::catalogue {

namespace {

bool isOneOf(std::string_view symbol, std::initializer_list<std::string_view> symbols) {
    return std::find(symbols.begin(), symbols.end(), symbol) != symbols.end();
}

// Chosen by the second sound: "t" passes before "r" but not before "l". Both the IPA "ɡ" and the
// ASCII "g" are listed, as they are different strings.
bool isLegalPair(std::string_view first, std::string_view second) {
    if (second == "r") return isOneOf(first, {"p", "b", "t", "d", "k", "ɡ", "g", "f", "θ", "ʃ"});
    if (second == "l") return isOneOf(first, {"p", "b", "k", "ɡ", "g", "f", "s"});
    if (second == "w") return isOneOf(first, {"t", "d", "k", "ɡ", "g", "θ", "s"});
    if (second == "j")
        return isOneOf(first, {"p", "b", "t", "d", "k", "ɡ", "g", "f", "v", "θ", "s", "z", "m", "n", "l", "h"});
    return first == "s" && isOneOf(second, {"p", "t", "k", "m", "n", "f"});
}

struct Prefix {
    std::string_view spelt;
    // Its sounds, each way a source may give them ("un-" is /ʌn/, or /ən/ in the CMU dictionary).
    std::initializer_list<std::initializer_list<std::string_view>> sounded;
};

const Prefix kPrefixes[] = {
    {"un", {{"ʌ", "n"}, {"ə", "n"}}},
    {"dis", {{"d", "ɪ", "s"}}},
    {"mis", {{"m", "ɪ", "s"}}},
    {"non", {{"n", "ɒ", "n"}, {"n", "ɑː", "n"}}},
    {"sub", {{"s", "ʌ", "b"}}},
    {"out", {{"aʊ", "t"}}},
    {"up", {{"ʌ", "p"}}},
};

bool isVowelLetterOrH(char c) {
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'h';
}

// Folds ASCII capitals in word alone, so prefix must be given in lower case.
bool startsWithIgnoringCase(std::string_view word, std::string_view prefix) {
    if (word.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = word[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool isLegalOnset(std::span<const std::string_view> consonants) {
    switch (consonants.size()) {
        case 0:
            return true;
        case 1:
            return consonants[0] != "ŋ";
        case 2:
            return isLegalPair(consonants[0], consonants[1]);
        // The last sound depends on the stop: "s", "t", "r" passes, while "s", "t", "l" does not.
        case 3: {
            if (consonants[0] != "s") return false;
            const std::string_view stop = consonants[1], last = consonants[2];
            if (stop == "p") return isOneOf(last, {"r", "l", "j"});
            if (stop == "t") return isOneOf(last, {"r", "j"});
            if (stop == "k") return isOneOf(last, {"r", "l", "w", "j"});
            return false;
        }
        default:
            return false;
    }
}

std::size_t prefixSounds(std::string_view word, std::span<const std::string_view> sounds) {
    for (const Prefix& prefix : kPrefixes) {
        // The length test comes before the indexing, so a word that is just the prefix is skipped
        // without reading past its end. "under" is skipped too, since "d" follows "un".
        if (!startsWithIgnoringCase(word, prefix.spelt) || word.size() <= prefix.spelt.size() ||
            !isVowelLetterOrH(word[prefix.spelt.size()]))
            continue;
        for (const auto& sounded : prefix.sounded) {
            // Spelling alone is not enough: "unit" has "un" before "i" but begins with the sound
            // "j", so it gives 0, while "unable" gives 2. The strict size test leaves at least one
            // sound after the prefix and keeps std::equal within sounds.
            if (sounds.size() > sounded.size() && std::equal(sounded.begin(), sounded.end(), sounds.begin()))
                return sounded.size();
        }
    }
    return 0;
}

}  // namespace tessary::catalogue
