/*
 * Lower-cases UTF-8 text one code point at a time, and trims blanks from the ends of a text. ASCII
 * letters are mapped by arithmetic; longer sequences pass through decode, a locale's case table
 * and encode. The output may differ in byte length from the input, since a mapped code point can
 * need more or fewer bytes.
 */
#include "core/TextCase.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace tessary {

namespace {

// The C.UTF-8 locale carries the Unicode case tables; it is opened once and never changes, and
// towlower_l keeps the process locale out of it.
locale_t unicodeLocale() {
    // Initialised on the first call, thread-safely, and kept for the life of the process. If
    // neither locale opens it is null, and lowercased then leaves non-ASCII letters as they are.
    static const locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l ? l : newlocale(LC_CTYPE_MASK, "en_US.UTF-8", static_cast<locale_t>(nullptr));
    }();
    return loc;
}

// Decodes one code point at s[i]; returns its length, or 0 for an invalid sequence.
std::size_t decode(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b >> 6) != 0x2) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values past Unicode's end: C0 AF would give 0x2F,
    // below the two-byte minimum 0x80. By then cp is already written, so a caller must test the
    // length first.
    if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string lowercased(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    const locale_t loc = unicodeLocale();
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out += (b >= 'A' && b <= 'Z') ? static_cast<char>(b + 32) : static_cast<char>(b);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t len = decode(s, i, cp);
        if (len == 0) {
            // Only this byte is copied, so the next one is read afresh: in C3 41 the C3 stays and
            // the 41 becomes 'a'.
            out += s[i];
            ++i;
            continue;
        }
        char32_t lower = cp;
        if (loc) lower = static_cast<char32_t>(towlower_l(static_cast<wint_t>(cp), loc));
        encode(lower, out);
        i += len;
    }
    return out;
}

std::string_view trimmedBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    // Without this, a text of blanks only would reach substr with npos, which throws.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace tessary
