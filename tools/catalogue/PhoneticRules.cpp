/*
 * Judges a transcription by its symbols rather than its raw text: each check splits it with
 * phoneticWords, then looks at one word at a time. A symbol such as "aɪ" or "tʃ" is therefore seen
 * whole, and a rule about stress never reaches across a space. The checks share no state and can
 * be called in any order.
 */
#include "tools/catalogue/PhoneticRules.h"

#include <algorithm>
#include <vector>

#include "tools/catalogue/PhoneticText.h"
#include "tools/catalogue/Syllables.h"

namespace tessary::catalogue {

namespace {

bool stressBeforeVowelIn(const PhoneticWord& symbols, std::string_view word) {
    std::vector<std::string_view> sounds;
    for (const PhoneticSymbol& symbol : symbols)
        if (!symbol.isStress()) sounds.push_back(symbol.text);
    const std::size_t prefix = prefixSounds(word, sounds);
    // Counts sounds only, in the same unit as prefix: in /ʌnˈeɪbəl/ it is 2 at the mark, for ʌ and
    // n.
    std::size_t soundsBefore = 0;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        if (!symbols[i].isStress()) {
            ++soundsBefore;
            continue;
        }
        // Both neighbours are read below, so a mark at either end of the word is passed over.
        if (i == 0 || i + 1 == symbols.size()) continue;
        const PhoneticSymbol& before = symbols[i - 1];
        // In /ɐbˈʌndəns/ the mark has b before it and ʌ after it, which counts unless a prefix
        // ends exactly there.
        if (before.isConsonant() && before.text != "ŋ" && symbols[i + 1].isVowel() &&
            !(prefix > 0 && soundsBefore == prefix))
            return true;
    }
    return false;
}

}  // namespace

bool hasStressBeforeVowel(std::string_view phonetic, std::string_view word) {
    const std::vector<PhoneticWord> words = phoneticWords(phonetic);
    const std::vector<std::string_view> spelt = spaceSeparated(word);
    // Spellings are matched to words by position, which works only when there are equally many;
    // otherwise each word is judged without one.
    for (std::size_t i = 0; i < words.size(); ++i)
        if (stressBeforeVowelIn(words[i], spelt.size() == words.size() ? spelt[i] : std::string_view())) return true;
    return false;
}

bool hasStressOnOneSyllable(std::string_view phonetic) {
    const std::vector<PhoneticWord> words = phoneticWords(phonetic);
    return std::any_of(words.begin(), words.end(), [](const PhoneticWord& word) {
        // Syllabic consonants count as vowels here, so /ˈliːɡl/ has two syllables and may carry
        // its mark.
        return vowelCount(word) == 1 &&
               std::any_of(word.begin(), word.end(), [](const PhoneticSymbol& s) { return s.isStress(); });
    });
}

bool hasSeveralPrimaryStresses(std::string_view phonetic) {
    const std::vector<PhoneticWord> words = phoneticWords(phonetic);
    return std::any_of(words.begin(), words.end(), [](const PhoneticWord& word) {
        return std::count_if(word.begin(), word.end(),
                             [](const PhoneticSymbol& s) { return s.kind == PhoneticSymbol::Kind::Primary; }) > 1;
    });
}

std::string espeakSymbolsIn(std::string_view phonetic) {
    std::vector<std::string_view> found;
    const auto note = [&](std::string_view symbol) {
        if (std::find(found.begin(), found.end(), symbol) == found.end()) found.push_back(symbol);
    };
    for (const PhoneticWord& word : phoneticWords(phonetic)) {
        for (const PhoneticSymbol& symbol : word) {
            for (const std::string_view espeak : {"ɐ", "ᵻ", "ɾ", "ɹ", "ʔ"})
                if (symbol.text.find(espeak) != std::string_view::npos) note(espeak);
            // Compared whole, because a search would also hit the a of "aɪ" and "aʊ".
            if (symbol.text == "a" || symbol.text == "aː") note("a");
            if (symbol.text == "oː") note("oː");
            if (symbol.text.find("\u0329") != std::string_view::npos) note(symbol.text);  // syllabic: n̩
            if (symbol.text.find("ʲ") != std::string_view::npos) note(symbol.text);
            if (symbol.text.find("\u0361") != std::string_view::npos) note(symbol.text);  // tie: t͡ʃ
        }
    }
    std::string out;
    for (const std::string_view symbol : found) {
        if (!out.empty()) out += ' ';
        out += symbol;
    }
    return out;
}

}  // namespace tessary::catalogue
