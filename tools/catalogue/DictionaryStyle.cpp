/*
 * Turns a flat list of sounds into a phonetic string with stress marks. Sounds read from phonetic
 * text carry their stress on the vowel; the stresses are then settled so that one vowel is
 * primary, and only after that is each mark moved to the front of its vowel's syllable. Word
 * boundaries are not kept in the list, so several words are treated as one.
 */
#include "tools/catalogue/DictionaryStyle.h"

#include <algorithm>

#include "tools/catalogue/PhoneticText.h"
#include "tools/catalogue/Syllables.h"

namespace tessary::catalogue {

namespace {

bool isWeak(const Sound& sound) {
    return sound.symbol == "ə" || sound.symbol == "ɚ" || sound.symbol == "i" || sound.symbol == "u";
}

std::vector<std::size_t> vowelIndexes(const std::vector<Sound>& sounds) {
    std::vector<std::size_t> vowels;
    for (std::size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i].vowel) vowels.push_back(i);
    return vowels;
}

}  // namespace

// Stress marks in the text are dropped. The given stress goes to the first vowel of the whole
// text, and later vowels get none.
std::vector<Sound> soundsOf(std::string_view text, Stress stress) {
    std::vector<Sound> sounds;
    for (const PhoneticWord& word : phoneticWords(text)) {
        for (const PhoneticSymbol& symbol : word) {
            if (symbol.isStress()) continue;
            sounds.push_back({std::string(symbol.text), symbol.isVowel(), symbol.isVowel() ? stress : Stress::None});
            if (symbol.isVowel()) stress = Stress::None;
        }
    }
    return sounds;
}

void settleStresses(std::vector<Sound>& sounds) {
    for (Sound& sound : sounds)
        if (!sound.vowel) sound.stress = Stress::None;
    const std::vector<std::size_t> vowels = vowelIndexes(sounds);
    // With a single vowel there is nothing to contrast, so no mark is written.
    if (vowels.size() <= 1) {
        for (Sound& sound : sounds) sound.stress = Stress::None;
        return;
    }
    // Returns sounds.size(), which is no valid index, when no vowel has that stress.
    const auto lastWith = [&](Stress stress) {
        const auto found =
            std::find_if(vowels.rbegin(), vowels.rend(), [&](std::size_t i) { return sounds[i].stress == stress; });
        return found == vowels.rend() ? sounds.size() : *found;
    };
    // The last primary wins, then the last secondary, then the first vowel that is not weak, then
    // simply the first vowel. Unstressed ə, b, aʊ, t therefore gets its primary on aʊ.
    std::size_t primary = lastWith(Stress::Primary);
    if (primary == sounds.size()) primary = lastWith(Stress::Secondary);
    if (primary == sounds.size()) {
        const auto full = std::find_if(vowels.begin(), vowels.end(), [&](std::size_t i) { return !isWeak(sounds[i]); });
        primary = full == vowels.end() ? vowels.front() : *full;
    }
    // A full vowel two syllables or more before the primary stress, with no stress between,
    // takes a secondary one ("conversation" /ˌkɒnvəˈseɪʃən/).
    std::size_t before = 0;
    bool stressBefore = false;
    for (const std::size_t i : vowels) {
        if (i >= primary) break;
        ++before;
        stressBefore |= sounds[i].stress != Stress::None;
    }
    Sound& first = sounds[vowels.front()];
    if (before >= 2 && !stressBefore && !isWeak(first) && first.symbol != "ɪ") first.stress = Stress::Secondary;
    // Earlier primaries become secondary, while weak vowels and those after the primary lose their
    // stress.
    for (const std::size_t i : vowels) {
        Sound& sound = sounds[i];
        if (i == primary)
            sound.stress = Stress::Primary;
        else if (i > primary || isWeak(sound))
            sound.stress = Stress::None;
        else if (sound.stress == Stress::Primary)
            sound.stress = Stress::Secondary;
    }
}

std::string dictionaryStyle(std::string_view word, std::vector<Sound> sounds) {
    settleStresses(sounds);
    std::vector<std::string_view> symbols;
    // These views point into the strings of `sounds`, which must not change from here on.
    for (const Sound& sound : sounds) symbols.push_back(sound.symbol);
    const std::size_t prefix = prefixSounds(word, symbols);

    // Where each stress mark goes: before the onset of its vowel's syllable.
    std::vector<Stress> markBefore(sounds.size() + 1, Stress::None);
    std::size_t previousVowel = sounds.size();  // none yet
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        if (!sounds[i].vowel) continue;
        // The first syllable takes every leading consonant, whether or not they form a legal
        // onset.
        std::size_t onset = 0;
        if (previousVowel != sounds.size()) {
            // The onset cannot reach back over the previous vowel, nor into the prefix. With that
            // vowel at 1 and a prefix of 3 sounds, it starts at 3 or later, leaving sound 2 in the
            // syllable before.
            const std::size_t first = std::max(previousVowel + 1, prefix > previousVowel ? prefix : 0);
            // Takes consonants leftwards while the cluster stays legal. In "conversation" the
            // vowel eɪ is at 6 and ə at 4, so only s at 5 can join, giving vəˈseɪ.
            onset = i;
            while (onset > first && isLegalOnset(std::span(symbols).subspan(onset - 1, i - onset + 1))) --onset;
        }
        if (sounds[i].stress != Stress::None) markBefore[onset] = sounds[i].stress;
        previousVowel = i;
    }
    std::string out;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        if (markBefore[i] == Stress::Primary) out += "ˈ";
        if (markBefore[i] == Stress::Secondary) out += "ˌ";
        out += sounds[i].symbol;
    }
    return out;
}

}  // namespace tessary::catalogue
