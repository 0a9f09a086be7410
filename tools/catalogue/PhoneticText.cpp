/*
 * Splits a transcription into words and symbols and answers small questions about them. Reader
 * makes one pass from left to right: a space closes a word, a stress mark becomes a symbol of its
 * own, and any other code point that isn't skipped starts a sound, which then takes in the marks
 * and second letters that belong to it. Once the words are complete, a second pass turns unmarked
 * syllabic consonants into vowels, since that depends on the sounds on both sides. The functions
 * that count syllables rely on that pass, because they count vowels.
 */
#include "tools/catalogue/PhoneticText.h"

#include <algorithm>

#include "tools/catalogue/CodePoints.h"

namespace tessary::catalogue {

namespace {

constexpr char32_t kPrimary = U'ˈ', kSecondary = U'ˌ', kLong = U'ː', kHalfLong = U'ˑ';

bool isVowelLetter(char32_t c) {
    static constexpr std::u32string_view kVowels = U"aeiouyɪʊɛəɜɝɚʌɔæɐɑɒɨʉɯʏøɘɵɤœɞɶᵻᵿ";
    return kVowels.find(c) != std::u32string_view::npos;
}

// Combining marks and modifier letters that belong to the symbol before them.
bool isAttached(char32_t c) {
    // The range takes in the ties and the syllabic marks, so takeAttached consumes those too.
    return (c >= 0x0300 && c <= 0x036F) || c == kLong || c == kHalfLong || c == U'ʲ' || c == U'ʷ' || c == U'ʰ' ||
           c == U'ˠ' || c == U'ˤ';
}

bool isSyllabicMark(char32_t c) {
    return c == 0x0329 || c == 0x030D;
}

bool isTie(char32_t c) {
    return c == 0x0361 || c == 0x035C;
}

// Marks that are no sound: syllable dots, brackets, separators, superscript optional sounds.
bool isSkipped(char32_t c) {
    return c == '.' || c == '(' || c == ')' || c == '/' || c == '_' || c == '-' || c == '\'' || c == U'‿' ||
           c == U'ʳ' || c == U'ᵊ' || c == U'ⁿ' || c == U'ˡ';
}

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The second halves of the diphthongs that start with `first`.
std::u32string_view diphthongEnds(char32_t first) {
    // Only pairs are listed, so in "aɪə" the a takes ɪ and the ə is left to start a vowel of its
    // own.
    switch (first) {
        case U'a':
            return U"ɪʊ";
        case U'e':
            return U"ɪə";
        case U'ɔ':
            return U"ɪ";
        case U'ə':
        case U'o':
            return U"ʊ";
        case U'ɪ':
        case U'ɛ':
        case U'ʊ':
            return U"ə";
        default:
            return U"";
    }
}

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::vector<PhoneticWord> words() {
        // Starts with one empty word so that back() is valid; a new one is opened only after a
        // word with symbols, so leading or repeated spaces add none.
        std::vector<PhoneticWord> words(1);
        while (at_ < text_.size()) {
            const std::size_t start = at_;
            const CodePoint point = next();
            if (isSpace(point.value)) {
                if (!words.back().empty()) words.emplace_back();
            } else if (point.value == kPrimary || point.value == kSecondary) {
                words.back().push_back({text_.substr(start, point.size), point.value == kPrimary
                                                                             ? PhoneticSymbol::Kind::Primary
                                                                             : PhoneticSymbol::Kind::Secondary});
            } else if (!isSkipped(point.value) && !isAttached(point.value)) {
                words.back().push_back(sound(start, point.value));
            }
        }
        // A trailing space, or a text with no symbols, leaves an empty word at the end.
        if (words.back().empty()) words.pop_back();
        for (PhoneticWord& word : words) markSyllabicConsonants(word);
        return words;
    }

private:
    // Oxford writes syllabic consonants without a mark: "l", "n", "m" after an obstruent and
    // before no vowel ("legal" /ˈliːɡl/, "function" /ˈfʌŋkʃn/) stand for a syllable.
    static void markSyllabicConsonants(PhoneticWord& word) {
        // Both forms of g are listed because a symbol keeps the letter that the text used.
        static constexpr std::string_view kObstruents[] = {"p", "b", "t", "d", "k", "ɡ", "g",  "f", "v",
                                                           "θ", "ð", "s", "z", "ʃ", "ʒ", "tʃ", "dʒ"};
        const PhoneticSymbol* before = nullptr;
        for (std::size_t i = 0; i < word.size(); ++i) {
            PhoneticSymbol& symbol = word[i];
            if (symbol.isStress()) continue;
            // Stress marks are stepped over on both sides, so the neighbours compared are always
            // sounds.
            const auto after = std::find_if(word.begin() + static_cast<std::ptrdiff_t>(i) + 1, word.end(),
                                            [](const PhoneticSymbol& s) { return !s.isStress(); });
            const bool afterObstruent = before && std::find(std::begin(kObstruents), std::end(kObstruents),
                                                            before->text) != std::end(kObstruents);
            const bool isSonorant = symbol.text == "l" || symbol.text == "n" || symbol.text == "m";
            // Moved on before the test below, which uses the already computed afterObstruent; a
            // sonorant that starts the word has no sound before it and stays a consonant.
            before = &symbol;
            // Before "j", "w" or "r" it starts a syllable ("significant" as /sɪɡˈnjɪfɪkənt/).
            const bool beforeGlide =
                after != word.end() && (after->text == "j" || after->text == "w" || after->text == "r");
            // In /ˈliːɡl/ the l follows ɡ and ends the word, so it becomes a vowel and the word
            // has two; an l with a vowel after it stays a consonant.
            if (isSonorant && afterObstruent && (after == word.end() || (!after->isVowel() && !beforeGlide)))
                symbol.kind = PhoneticSymbol::Kind::Vowel;
        }
    }

    CodePoint next() {
        const CodePoint point = codePointAt(text_, at_);
        // Moves on by at least one byte, so the loops end even if a code point is reported with
        // size 0.
        at_ += std::max<std::size_t>(point.size, 1);
        return point;
    }

    // Gives 0 at the end of the text, which matches no mark and no second letter, so callers need
    // no check of their own.
    char32_t peek() const { return at_ < text_.size() ? codePointAt(text_, at_).value : 0; }

    // Takes the marks after a symbol; whether one of them makes it syllabic.
    bool takeAttached() {
        bool syllabic = false;
        while (at_ < text_.size() && isAttached(peek())) syllabic |= isSyllabicMark(next().value);
        return syllabic;
    }

    PhoneticSymbol sound(std::size_t start, char32_t first) {
        if (isVowelLetter(first)) {
            const std::size_t afterFirst = at_;
            takeAttached();
            // A second letter joins only when no mark came between: "aɪ" is one vowel, but "aːɪ"
            // is "aː" and then "ɪ".
            if (at_ == afterFirst && diphthongEnds(first).find(peek()) != std::u32string_view::npos) {
                next();
                takeAttached();
            }
            return {text_.substr(start, at_ - start), PhoneticSymbol::Kind::Vowel};
        }
        // With "t͡ʃ" this takes the tie, so the next letter is ʃ and the test below holds with or
        // without a tie.
        bool syllabic = takeAttached();
        // An affricate, written "tʃ" or with a tie ("t͡ʃ").
        if ((first == 't' && peek() == U'ʃ') || (first == 'd' && peek() == U'ʒ')) {
            next();
            syllabic |= takeAttached();
        } else if (at_ > start && isTie(codePointBefore(text_, at_).value) && at_ < text_.size()) {
            // Another tied pair, such as "d͡z", is joined into one symbol as well.
            next();
            syllabic |= takeAttached();
        }
        // The text keeps its marks, so "n̩" differs from a plain "n" and is a vowel through its
        // mark alone.
        return {text_.substr(start, at_ - start),
                syllabic ? PhoneticSymbol::Kind::Vowel : PhoneticSymbol::Kind::Consonant};
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::vector<PhoneticWord> phoneticWords(std::string_view transcription) {
    // The Reader is temporary, but the symbols view the caller's text, which must outlive them.
    return Reader(transcription).words();
}

std::size_t vowelCount(const PhoneticWord& word) {
    return static_cast<std::size_t>(std::count_if(word.begin(), word.end(), [](const auto& s) { return s.isVowel(); }));
}

std::optional<std::size_t> primaryStressSyllable(const PhoneticWord& word) {
    std::optional<std::size_t> syllable;
    std::size_t vowels = 0;
    for (const PhoneticSymbol& symbol : word) {
        if (symbol.isVowel()) ++vowels;
        if (symbol.kind != PhoneticSymbol::Kind::Primary) continue;
        if (syllable) return std::nullopt;
        // In /əˈbʌndəns/ one vowel, ə, comes before the mark, so the stressed syllable is 1.
        syllable = vowels;
    }
    // A word without vowels has no syllable to name and gives nullopt.
    if (!syllable && vowels == 1) return 0;
    return syllable;
}

std::string withoutLengthMarks(std::string_view text) {
    std::string out;
    constexpr std::string_view kLengthMark = "ː";
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at).starts_with(kLengthMark)) {
            at += kLengthMark.size();
            continue;
        }
        // Copying byte by byte can't break a character, because in UTF-8 the bytes of "ː" never
        // match from inside another one.
        out += text[at++];
    }
    return out;
}

std::vector<std::string_view> spaceSeparated(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t at = 0; at < text.size();) {
        // Without a further space the end is the text's size, and the step past it below ends the
        // loop.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        // Repeated spaces give no empty parts; slashes stay, so "/ˈhæv ə/" gives "/ˈhæv" and "ə/".
        if (end > at) parts.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

}  // namespace tessary::catalogue
