// espeak-ng's IPA in a learner's dictionary's style (see Phonetics.h).
#include <algorithm>
#include <vector>

#include "tools/catalogue/CodePoints.h"
#include "tools/catalogue/DictionaryStyle.h"
#include "tools/catalogue/Phonetics.h"
#include "tools/catalogue/PhoneticText.h"

namespace tessary::catalogue {

namespace {

// An espeak-ng phoneme as its IPA output names it, and the dictionaries' symbols for it.
struct EspeakSymbol {
    std::string_view espeak, british, american;
};

constexpr EspeakSymbol kSymbols[] = {
    // Vowels. The rhotic ones are the US voice's; in text without separators they are also a
    // vowel and ɹ ("aberrant" ɐbˈɛɹənt), hence the r kept for British too.
    {"iː", "iː", "iː"},
    {"i", "i", "i"},
    {"ɪ", "ɪ", "ɪ"},
    {"ᵻ", "ɪ", "ɪ"},
    {"ɛ", "e", "e"},
    {"e", "e", "e"},
    {"æ", "æ", "æ"},
    {"a", "æ", "æ"},
    {"ɐ", "ə", "ə"},
    {"ʌ", "ʌ", "ʌ"},
    {"ɑː", "ɑː", "ɑː"},
    {"ɑ", "ɑː", "ɑː"},
    {"ɒ", "ɒ", "ɑː"},
    {"ɔː", "ɔː", "ɑː"},
    {"ɔ", "ɒ", "ɑː"},
    {"ʊ", "ʊ", "ʊ"},
    {"uː", "uː", "uː"},
    {"u", "u", "u"},
    {"ɜː", "ɜː", "ɝː"},
    {"ɜ", "ɜː", "ɝː"},
    {"ə", "ə", "ə"},
    {"ɚ", "ə", "ɚ"},
    {"eɪ", "eɪ", "eɪ"},
    {"aɪ", "aɪ", "aɪ"},
    {"ɔɪ", "ɔɪ", "ɔɪ"},
    {"əʊ", "əʊ", "oʊ"},
    {"oʊ", "əʊ", "oʊ"},
    {"oː", "ɔː", "ɔː"},
    {"aʊ", "aʊ", "aʊ"},
    {"iə", "iə", "iə"},
    {"eə", "eə", "er"},
    {"ɛə", "eə", "er"},
    {"ʊə", "ʊə", "ʊr"},
    {"aɪə", "aɪə", "aɪə"},
    {"aʊə", "aʊə", "aʊɚ"},
    {"aɪɚ", "aɪə", "aɪɚ"},
    {"əl", "əl", "əl"},
    {"n̩", "ən", "ən"},
    {"ɑːɹ", "ɑːr", "ɑːr"},
    {"ɔːɹ", "ɔːr", "ɔːr"},
    {"oːɹ", "ɔːr", "ɔːr"},
    {"ɛɹ", "er", "er"},
    {"ʊɹ", "ʊr", "ʊr"},
    {"ɪɹ", "ɪr", "ɪr"},
    {"ɑ̃", "ɒ̃", "ɑ̃"},
    {"ɔ̃", "ɒ̃", "ɔ̃"},
    // Consonants that dictionaries write otherwise.
    {"ɹ", "r", "r"},
    {"ɾ", "t", "t"},
    {"ʔ", "t", "t"},
    {"nʲ", "n", "n"},
    {"ɬ", "l", "l"},
    {"ʍ", "w", "w"},
    {"ç", "h", "h"},
    {"g", "ɡ", "ɡ"},
    {"tʃ", "tʃ", "tʃ"},
    {"dʒ", "dʒ", "dʒ"},
};

struct Phoneme {
    std::string_view name;
    Stress stress = Stress::None;
};

const EspeakSymbol* symbolFor(std::string_view name) {
    const auto found =
        std::find_if(std::begin(kSymbols), std::end(kSymbols), [&](const EspeakSymbol& s) { return s.espeak == name; });
    return found == std::end(kSymbols) ? nullptr : found;
}

bool isAttachedMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == U'ː' || c == U'ʲ';
}

// One word's phonemes: the pieces between "_" when espeak separates them, each read longest
// name first, so the same phonemes come out of text without separators. A stress mark goes to
// the vowel after it.
std::vector<Phoneme> phonemesOf(std::string_view word) {
    std::vector<Phoneme> phonemes;
    Stress pending = Stress::None;
    for (std::size_t at = 0; at < word.size();) {
        const std::string_view rest = word.substr(at);
        if (rest.front() == '_') {
            ++at;
            continue;
        }
        if (rest.starts_with("ˈ") || rest.starts_with("ˌ")) {
            pending = rest.starts_with("ˈ") ? Stress::Primary : Stress::Secondary;
            at += std::string_view("ˈ").size();
            continue;
        }
        std::size_t size = 0;
        for (const EspeakSymbol& symbol : kSymbols)
            if (rest.starts_with(symbol.espeak)) size = std::max(size, symbol.espeak.size());
        if (size == 0) {
            size = std::max<std::size_t>(codePointAt(rest, 0).size, 1);
            while (size < rest.size() && isAttachedMark(codePointAt(rest, size).value))
                size += codePointAt(rest, size).size;
        }
        Phoneme phoneme{rest.substr(0, size)};
        if (const auto sounds = soundsOf(phoneme.name, Stress::None); !sounds.empty() && sounds.front().vowel) {
            phoneme.stress = pending;
            pending = Stress::None;
        }
        phonemes.push_back(phoneme);
        at += size;
    }
    return phonemes;
}

// What a dictionary writes for `phoneme`, given the phoneme after it.
std::string_view spelling(const Phoneme& phoneme, std::string_view next, Accent accent) {
    const std::string_view name = phoneme.name;
    const bool stressed = phoneme.stress != Stress::None;
    if (name == "ɐ" && stressed) return "ʌ";
    if (name == "iə" && stressed) {
        // NEAR when stressed: "idea" /aɪˈdɪə/; in the US before r ("period" /ˈpɪriəd/), else
        // two vowels ("idea" /aɪˈdiːə/).
        if (accent == Accent::British) return "ɪə";
        return next == "ɹ" ? "ɪ" : "iːə";
    }
    if (accent == Accent::American && (name == "ɔ" || name == "ɔː")) return next == "ɹ" ? "ɔː" : "ɑː";
    const EspeakSymbol* symbol = symbolFor(name);
    if (!symbol) return name;
    return accent == Accent::British ? symbol->british : symbol->american;
}

bool endsWith(std::string_view word, std::string_view ending) {
    return word.size() >= ending.size() && word.substr(word.size() - ending.size()) == ending;
}

// The weak vowels dictionaries write where espeak has full ones: "i" for a final or prevocalic
// unstressed "ɪ" or "iː" ("happy", "period", "create"), "u" for a prevocalic unstressed "uː"
// ("influence"), "ə" for the "i" of "-ity", and the US "ɚ" before r as "ə" ("aberration").
void weakenVowels(std::string_view word, std::vector<Sound>& sounds) {
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        Sound& sound = sounds[i];
        if (!sound.vowel || sound.stress != Stress::None) continue;
        const bool last = i + 1 == sounds.size();
        const bool beforeVowel = !last && sounds[i + 1].vowel;
        if ((sound.symbol == "ɪ" || sound.symbol == "iː") && (last || beforeVowel)) sound.symbol = "i";
        if (sound.symbol == "uː" && beforeVowel) sound.symbol = "u";
        if (sound.symbol == "ɚ" && !last && sounds[i + 1].symbol == "r") sound.symbol = "ə";
    }
    const std::size_t n = sounds.size();
    const auto weakAt = [&](std::size_t i, std::string_view symbol) {
        return sounds[i].symbol == symbol && sounds[i].stress == Stress::None;
    };
    if (endsWith(word, "ity") && n >= 4 && sounds[n - 1].symbol == "i" && sounds[n - 2].symbol == "t" &&
        weakAt(n - 3, "ɪ"))
        sounds[n - 3].symbol = "ə";
    if (endsWith(word, "ible") && n >= 4 && sounds[n - 1].symbol == "l" && sounds[n - 2].symbol == "ə" &&
        sounds[n - 3].symbol == "b" && weakAt(n - 4, "ɪ"))
        sounds[n - 4].symbol = "ə";
    // "-ular" and "-ulate": ə, as in /ˈpɒpjələ/, where espeak has ʊ.
    for (std::size_t i = 1; i + 1 < n; ++i)
        if (weakAt(i, "ʊ") && sounds[i - 1].symbol == "j" && sounds[i + 1].symbol == "l") sounds[i].symbol = "ə";
}

// A prefix's n before k or ɡ is n in a dictionary when the syllable after it is stressed
// ("encourage" /ɪnˈkʌrɪdʒ/, "include"), where espeak assimilates it to ŋ.
void unassimilateNasal(std::vector<Sound>& sounds) {
    for (std::size_t i = 1; i + 2 < sounds.size(); ++i) {
        if (sounds[i].symbol != "ŋ" || !sounds[i - 1].vowel || sounds[i - 1].stress == Stress::Primary ||
            (sounds[i + 1].symbol != "k" && sounds[i + 1].symbol != "ɡ"))
            continue;
        std::size_t vowel = i + 2;
        if (!sounds[vowel].vowel && vowel + 1 < sounds.size()) ++vowel;  // "kr", "ɡl", "kw"
        if (sounds[vowel].vowel && sounds[vowel].stress != Stress::None) sounds[i].symbol = "n";
    }
}

// espeak gives prefixes such as "in-" a secondary stress next to the primary ("indeed"
// /ˌɪnˈdiːd/) where dictionaries have none; one on the vowel of KIT right before the primary
// is dropped.
void dropSecondaryBeforePrimary(std::vector<Sound>& sounds) {
    const auto primary =
        std::find_if(sounds.begin(), sounds.end(), [](const Sound& s) { return s.stress == Stress::Primary; });
    const auto before =
        std::find_if(std::make_reverse_iterator(primary), sounds.rend(), [](const Sound& s) { return s.vowel; });
    if (primary != sounds.end() && before != sounds.rend() && before->stress == Stress::Secondary &&
        before->symbol == "ɪ")
        before->stress = Stress::None;
}

std::string convertWord(std::string_view word, std::string_view espeakWord, Accent accent) {
    const std::vector<Phoneme> phonemes = phonemesOf(espeakWord);
    std::vector<Sound> sounds;
    for (std::size_t i = 0; i < phonemes.size(); ++i) {
        // US r-colouring: espeak's "ɜːɹ" is ɝː, the r already in the vowel ("hurry" /ˈhɝːi/).
        if (accent == Accent::American && i > 0 && phonemes[i].name == "ɹ" &&
            (phonemes[i - 1].name == "ɜː" || phonemes[i - 1].name == "ɜ"))
            continue;
        const std::string_view next = i + 1 < phonemes.size() ? phonemes[i + 1].name : std::string_view();
        for (Sound& sound : soundsOf(spelling(phonemes[i], next, accent), phonemes[i].stress)) {
            // One r where a rhotic vowel meets espeak's own r ("urology" ʊɹ_ɹ).
            if (sound.symbol == "r" && !sounds.empty() && sounds.back().symbol == "r") continue;
            sounds.push_back(std::move(sound));
        }
    }
    dropSecondaryBeforePrimary(sounds);
    weakenVowels(word, sounds);
    unassimilateNasal(sounds);
    return dictionaryStyle(word, std::move(sounds));
}

}  // namespace

std::string espeakPhonetic(std::string_view word, std::string_view espeakIpa, Accent accent) {
    if (espeakIpa.starts_with('/')) espeakIpa.remove_prefix(1);
    if (espeakIpa.ends_with('/')) espeakIpa.remove_suffix(1);
    const std::vector<std::string_view> spelt = spaceSeparated(word);
    const std::vector<std::string_view> spoken = spaceSeparated(espeakIpa);
    std::string out;
    for (std::size_t i = 0; i < spoken.size(); ++i) {
        // Each spoken word with its spelling when espeak kept the words as they were.
        const std::string_view spelling = spelt.size() == spoken.size() ? spelt[i] : std::string_view();
        const std::string converted = convertWord(spelling, spoken[i], accent);
        if (converted.empty()) continue;
        if (!out.empty()) out += ' ';
        out += converted;
    }
    return out.empty() ? std::string() : "/" + out + "/";
}

}  // namespace tessary::catalogue
