/*
 * Decodes UTF-8 one code point at a time in either direction and tests code points against the Han
 * and kana ranges. Reading backwards only finds a likely start byte and leaves the validation to
 * the forward decoder, so both directions accept the same sequences.
 */
#include "tools/catalogue/CodePoints.h"

namespace tessary::catalogue {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

CodePoint codePointAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return {};
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1};
    std::size_t size = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        size = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4;
        value = lead & 0x07;
    } else {
        return {kReplacement, 1};
    }
    if (at + size > text.size()) return {kReplacement, 1};
    for (std::size_t i = 1; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte)) return {kReplacement, 1};
        // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes 0xE9, "é".
        value = (value << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by sequence length. C0 AF would decode to 0x2F, below the 0x80 that two
    // bytes must reach, so it is rejected.
    if (value < kSmallest[size] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return {kReplacement, 1};
    return {value, size};
}

CodePoint codePointBefore(std::string_view text, std::size_t end) {
    if (end == 0 || end > text.size()) return {};
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && isContinuation(static_cast<unsigned char>(text[start]))) --start;
    const CodePoint point = codePointAt(text, start);
    // The sequence found must end exactly at `end`. For "a" followed by a stray 0x80, the step
    // back reaches "a", whose size of 1 stops short of 2, so the stray byte reads as U+FFFD.
    if (start + point.size == end) return point;
    return {kReplacement, 1};
}

bool isHan(char32_t c) {
    return (c >= 0x4E00 && c <= 0x9FFF) ||    // CJK Unified Ideographs
           (c >= 0x3400 && c <= 0x4DBF) ||    // Extension A
           (c >= 0xF900 && c <= 0xFAFF) ||    // Compatibility Ideographs
           (c >= 0x20000 && c <= 0x3134F) ||  // Extensions B to G, and their compatibility supplement
           c == 0x3005 || c == 0x3007;        // 々 and 〇
}

bool isKana(char32_t c) {
    return c >= 0x3041 && c <= 0x30FF && c != 0x30FB;
}

}  // namespace tessary::catalogue
