// CMU Pronouncing Dictionary entries in a learner's dictionary's style (see Phonetics.h).
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "tools/catalogue/DictionaryStyle.h"
#include "tools/catalogue/Phonetics.h"

namespace tessary::catalogue {

namespace {

struct ArpabetSymbol {
    std::string_view arpabet, ipa;
};

// The symbols that do not hang on stress or on the sound after them; AH, AO, ER, IY and UW do.
constexpr ArpabetSymbol kSymbols[] = {
    {"AA", "ɑː"}, {"AE", "æ"}, {"AW", "aʊ"}, {"AY", "aɪ"}, {"B", "b"},  {"CH", "tʃ"}, {"D", "d"},
    {"DH", "ð"},  {"EH", "e"}, {"EY", "eɪ"}, {"F", "f"},   {"G", "ɡ"},  {"HH", "h"},  {"IH", "ɪ"},
    {"JH", "dʒ"}, {"K", "k"},  {"L", "l"},   {"M", "m"},   {"N", "n"},  {"NG", "ŋ"},  {"OW", "oʊ"},
    {"OY", "ɔɪ"}, {"P", "p"},  {"R", "r"},   {"S", "s"},   {"SH", "ʃ"}, {"T", "t"},   {"TH", "θ"},
    {"UH", "ʊ"},  {"V", "v"},  {"W", "w"},   {"Y", "j"},   {"Z", "z"},  {"ZH", "ʒ"},
};

struct Phone {
    std::string_view name;  // without its stress digit
    Stress stress = Stress::None;
    bool vowel = false;
    std::string_view ipa;  // set where the spelling decides the vowel
};

std::vector<Phone> phonesOf(std::string_view arpabet) {
    std::vector<Phone> phones;
    for (std::size_t at = 0; at < arpabet.size();) {
        const std::size_t end = std::min(arpabet.find(' ', at), arpabet.size());
        std::string_view name = arpabet.substr(at, end - at);
        at = end + 1;
        if (name.empty()) continue;
        Phone phone;
        if (const char digit = name.back(); digit >= '0' && digit <= '2') {
            phone.vowel = true;
            phone.stress = digit == '1' ? Stress::Primary : digit == '2' ? Stress::Secondary : Stress::None;
            name.remove_suffix(1);
        }
        phone.name = name;
        phones.push_back(phone);
    }
    return phones;
}

// The stresses as a dictionary would mark them before the sounds are chosen: CMU marks many
// prefixes with a secondary stress next to the primary ("investor" IH2 N V EH1 S T ER0) that
// dictionaries leave out, and a secondary after the primary ("ability" ... T IY2) is weak.
void settlePhoneStresses(std::vector<Phone>& phones) {
    std::size_t primary = phones.size();
    for (std::size_t i = 0; i < phones.size(); ++i)
        if (phones[i].stress == Stress::Primary) primary = i;
    if (primary == phones.size()) return;
    for (std::size_t i = primary + 1; i < phones.size(); ++i)
        if (phones[i].stress == Stress::Secondary && (phones[i].name == "IY" || phones[i].name == "UW"))
            phones[i].stress = Stress::None;
    for (std::size_t i = primary; i-- > 0;) {
        if (!phones[i].vowel) continue;
        if (phones[i].stress == Stress::Secondary) phones[i].stress = Stress::None;
        break;
    }
}

bool startsWith(std::string_view word, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return word.starts_with(p); });
}

bool endsWith(std::string_view word, std::string_view ending) {
    return word.size() >= ending.size() && word.substr(word.size() - ending.size()) == ending;
}

bool isVowelLetter(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// Where CMU's weak vowels differ from Cambridge's, as the spelling shows: ɪ for the weak vowel
// of "-age", "-est", "-et", "-ine" and "-ical" ("village" /ˈvɪlɪdʒ/, "forest", "basket"), of
// "re-", "pre-", "de-", "be-" before a consonant ("refer" /rɪˈfɝː/) and of a word-initial "e"
// ("extreme" /ɪkˈstriːm/), ə for "ad-" and "acc-" ("advice" /ədˈvaɪs/), ʌ for the prefix "un-"
// ("unable"), u for "AH0 W" before a weak vowel ("actual" /ˈæktʃuəl/), ɪr for "IY R" before no
// vowel ("here" /hɪr/) and e for a stressed AE before r and a vowel ("carry" /ˈkeri/).
void cambridgeVowels(std::string_view word, std::vector<Phone>& phones) {
    const std::size_t n = phones.size();
    const auto weak = [&](std::size_t i) { return i < n && phones[i].vowel && phones[i].stress == Stress::None; };
    const auto is = [&](std::size_t i, std::string_view name) { return i < n && phones[i].name == name; };
    const auto firstVowel = std::find_if(phones.begin(), phones.end(), [](const Phone& p) { return p.vowel; });
    const std::size_t first = static_cast<std::size_t>(firstVowel - phones.begin());
    if (n >= 3 && weak(n - 2) && !phones[n - 3].vowel) {
        const bool age = endsWith(word, "age") && is(n - 1, "JH");
        const bool et = endsWith(word, "et") && is(n - 1, "T") && is(n - 2, "AH");
        const bool ine = endsWith(word, "ine") && is(n - 1, "N") && is(n - 2, "AH");
        if (age || et || ine) phones[n - 2].ipa = "ɪ";
    }
    if (n >= 4 && (endsWith(word, "est") || endsWith(word, "ist")) && is(n - 1, "T") && is(n - 2, "S") &&
        is(n - 3, "AH") && weak(n - 3))
        phones[n - 3].ipa = "ɪ";
    if (n >= 5 && endsWith(word, "ical") && is(n - 1, "L") && is(n - 2, "AH") && is(n - 3, "K") && is(n - 4, "AH") &&
        weak(n - 4))
        phones[n - 4].ipa = "ɪ";
    if (weak(first) && first + 1 < n && !phones[first + 1].vowel) {
        const Phone& vowel = phones[first];
        if (startsWith(word, {"re", "pre", "de", "be"}) && (vowel.name == "AH" || vowel.name == "IY"))
            phones[first].ipa = "ɪ";
        if (first == 0 && word.size() > 1 && word[0] == 'e' && !isVowelLetter(word[1]) &&
            (vowel.name == "EH" || vowel.name == "AH"))
            phones[first].ipa = "ɪ";
        if (first == 0 && startsWith(word, {"ad", "acc", "ack", "acq"}) && vowel.name == "AE") phones[first].ipa = "ə";
        if (first == 0 && word.starts_with("un") && word.size() > 2 && isVowelLetter(word[2]) && vowel.name == "AH")
            phones[first].ipa = "ʌ";
    }
    for (std::size_t i = 0; i + 2 < n; ++i) {
        if (is(i, "AH") && weak(i) && i > 0 && !phones[i - 1].vowel && is(i + 1, "W") && weak(i + 2)) {
            phones[i].ipa = "u";
            phones[i + 1].ipa = "-";  // dropped
        }
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const bool rBeforeNoVowel = is(i + 1, "R") && !(i + 2 < n && phones[i + 2].vowel);
        const bool rBeforeVowel = is(i + 1, "R") && i + 2 < n && phones[i + 2].vowel;
        if (is(i, "IY") && rBeforeNoVowel) phones[i].ipa = "ɪ";
        if (is(i, "AE") && !weak(i) && rBeforeVowel) phones[i].ipa = "e";
    }
}

// Cambridge's American symbols: ʌ for stressed AH and ə for weak, ɝː and ɚ, i and u for weak
// IY and UW (uː at the end of a word, "value"), and THOUGHT as ɑː but ɔː before r ("more").
std::string_view spelling(const Phone& phone, const Phone* next) {
    if (phone.ipa == "-") return {};
    if (!phone.ipa.empty()) return phone.ipa;
    const bool stressed = phone.stress != Stress::None;
    const std::string_view name = phone.name;
    if (name == "AH") return stressed ? "ʌ" : "ə";
    if (name == "AO") return next && next->name == "R" ? "ɔː" : "ɑː";
    // A weak ER before a vowel is ə with the r starting the next syllable ("aberration").
    if (name == "ER") return stressed ? "ɝː" : next && next->vowel ? "ər" : "ɚ";
    if (name == "IY") return stressed ? "iː" : "i";
    if (name == "UW") return stressed || !next ? "uː" : "u";
    const auto found = std::find_if(std::begin(kSymbols), std::end(kSymbols),
                                    [&](const ArpabetSymbol& s) { return s.arpabet == name; });
    return found == std::end(kSymbols) ? std::string_view() : found->ipa;
}

}  // namespace

std::string arpabetPhonetic(std::string_view word, std::string_view arpabet) {
    std::string spelt(word);
    for (char& c : spelt)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    std::vector<Phone> phones = phonesOf(arpabet);
    settlePhoneStresses(phones);
    cambridgeVowels(spelt, phones);
    std::vector<Sound> sounds;
    for (std::size_t i = 0; i < phones.size(); ++i) {
        const Phone* next = i + 1 < phones.size() ? &phones[i + 1] : nullptr;
        for (Sound& sound : soundsOf(spelling(phones[i], next), phones[i].stress)) sounds.push_back(std::move(sound));
    }
    const std::string out = dictionaryStyle(word, std::move(sounds));
    return out.empty() ? std::string() : "/" + out + "/";
}

}  // namespace tessary::catalogue
