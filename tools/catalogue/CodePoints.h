#pragma once

#include <cstddef>
#include <string_view>

namespace tessary::catalogue {

// One code point of UTF-8 text and the bytes it takes. A byte that does not start a valid
// sequence reads as U+FFFD, one byte long, so a scan always moves on.
struct CodePoint {
    char32_t value = 0;
    std::size_t size = 0;  // 0 when there is nothing to read
};

// The code point starting at byte `at`.
CodePoint codePointAt(std::string_view text, std::size_t at);
// The code point ending just before byte `end`.
CodePoint codePointBefore(std::string_view text, std::size_t end);

// CJK ideographs, as Chinese and Japanese write them.
bool isHan(char32_t c);
// Hiragana and katakana, the prolonged sound mark included; the middle dot "・" is not (it
// separates words).
bool isKana(char32_t c);

}  // namespace tessary::catalogue
