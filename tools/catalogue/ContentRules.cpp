#include "tools/catalogue/ContentRules.h"

#include <string>

#include "tools/catalogue/CodePoints.h"

namespace tessary::catalogue {

namespace {

constexpr std::string_view kEllipsis = "…";

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// What an ellipsis standing as a rendering of its own follows: a space, a separator or an
// opening bracket, ASCII or CJK. After anything else ("the…", "(or she)…") the text is cut.
bool isSeparator(char32_t c) {
    if (c < 0x80) return c == ' ' || c == '\t' || c == ',' || c == ';' || c == ':' || c == '/' || c == '(';
    return (c >= 0x2000 && c <= 0x206F) ||  // general punctuation
           (c >= 0x3000 && c <= 0x303F) ||  // CJK symbols and punctuation: "、", "。", "「"...
           (c >= 0xFF00 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
           (c >= 0xFF5B && c <= 0xFF65);  // full-width punctuation: "，", "；", "（"...
}

bool isVowel(char c) {
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

std::string asciiLowercased(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Any byte of a non-ASCII character counts as a letter, so that "café" stays one word.
bool isWordByte(char c) {
    return isAsciiLetter(c) || static_cast<unsigned char>(c) >= 0x80;
}

// Calls `each` with the words of `text` (runs of letters) until it returns true; whether it did.
template <typename Each>
bool anyWord(std::string_view text, Each each) {
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && !isWordByte(text[at])) ++at;
        std::size_t end = at;
        while (end < text.size() && isWordByte(text[end])) ++end;
        if (end > at && each(text.substr(at, end - at))) return true;
        at = end;
    }
    return false;
}

// Both lower-cased.
bool startsAsFormOf(std::string_view token, std::string_view word) {
    if (token.starts_with(word)) return true;
    // The word less its last `drop` letters, then `ending`.
    const auto startsWithStem = [&](std::size_t drop, std::string_view ending) {
        const std::string_view stem = word.substr(0, word.size() - drop);
        return token.starts_with(stem) && token.substr(stem.size()).starts_with(ending);
    };
    if (word.size() < 2) return false;
    if (word.ends_with("ie") && startsWithStem(2, "ying")) return true;  // die: dying
    if (word.back() == 'e' && startsWithStem(1, "ing")) return true;     // make: making
    if (word.back() == 'y' && startsWithStem(1, "ie")) return true;      // study: studied
    return false;
}

}  // namespace

bool endsCutOff(std::string_view meaning) {
    std::string_view text = meaning.substr(0, meaning.find_last_not_of(" \t\r\n") + 1);
    if (!text.ends_with(kEllipsis) && !text.ends_with("...")) return false;
    while (text.ends_with(kEllipsis) || text.ends_with('.'))
        text.remove_suffix(text.ends_with('.') ? 1 : kEllipsis.size());
    if (text.empty()) return false;
    const char32_t before = codePointBefore(text, text.size()).value;
    return !isSeparator(before) && !isHan(before) && !isKana(before);
}

std::size_t syllableCount(std::string_view word) {
    const std::string lower = asciiLowercased(word);
    const auto vowelAt = [&](std::size_t i) {
        if (isVowel(lower[i])) return true;
        // "y" sounds as a vowel unless a vowel follows it ("yes", "beyond").
        return lower[i] == 'y' && (i + 1 == lower.size() || !isVowel(lower[i + 1]));
    };
    std::size_t groups = 0;
    for (std::size_t i = 0; i < lower.size(); ++i)
        if (vowelAt(i) && (i == 0 || !vowelAt(i - 1))) ++groups;
    const std::size_t n = lower.size();
    if (groups > 1 && n >= 3 && lower[n - 1] == 'e') {
        const char before = lower[n - 2];
        const bool syllabicLe = before == 'l' && !isVowel(lower[n - 3]);                      // "able", "little"
        const bool silentUe = before == 'u' && (lower[n - 3] == 'g' || lower[n - 3] == 'q');  // "league"
        if ((!vowelAt(n - 2) && !syllabicLe) || silentUe) --groups;
    }
    return groups;
}

bool hasOnlySingleCharacterRenderings(std::string_view chinese) {
    bool any = false;
    std::size_t at = 0;
    while (at <= chinese.size()) {
        // The next separator, whichever of the four comes first.
        std::size_t end = chinese.size();
        std::size_t separator = 0;
        for (const std::string_view candidate : {"；", ";", "，", ","}) {
            const std::size_t found = chinese.find(candidate, at);
            if (found < end) {
                end = found;
                separator = candidate.size();
            }
        }
        std::string_view rendering = chinese.substr(at, end - at);
        const std::size_t first = rendering.find_first_not_of(" \t");
        rendering = first == std::string_view::npos
                        ? std::string_view{}
                        : rendering.substr(first, rendering.find_last_not_of(" \t") - first + 1);
        if (!rendering.empty()) {
            const CodePoint point = codePointAt(rendering, 0);
            if (point.size != rendering.size() || !isHan(point.value)) return false;
            any = true;
        }
        if (end == chinese.size()) break;
        at = end + separator;
    }
    return any;
}

bool exampleUsesWord(std::string_view example, std::string_view word) {
    const std::string lowerExample = asciiLowercased(example);
    const std::string lowerWord = asciiLowercased(word);
    bool anyPart = false;
    const bool missing = anyWord(lowerWord, [&](std::string_view part) {
        anyPart = true;
        return !anyWord(lowerExample, [&](std::string_view token) { return startsAsFormOf(token, part); });
    });
    return !anyPart || !missing;  // a word without letters gives nothing to look for
}

}  // namespace tessary::catalogue
