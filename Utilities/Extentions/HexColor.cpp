/*
 * Turns text into numbers and colours: scanHexadecimal() builds a value digit by digit, and
 * colorFromHex() splits its low 24 bits into channels.
 */
#include "Utilities/Extentions/HexColor.h"

#include <limits>

namespace tessary {

namespace {

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

}  // namespace

std::uint64_t scanHexadecimal(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    // The prefix is skipped only when a digit follows it; "0xZ" is read as the digit 0 and stops
    // at the x.
    if (i + 2 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
        hexDigit(text[i + 2]) >= 0) {
        i += 2;
    }
    std::uint64_t value = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0) break;
        // Checked before the shift, which would push the top four bits out.
        if (value > (std::numeric_limits<std::uint64_t>::max() >> 4)) overflow = true;
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return overflow ? std::numeric_limits<std::uint64_t>::max() : value;
}

QColor colorFromHex(QStringView hex) {
    const std::uint64_t value = scanHexadecimal(hex);
    // "F6BB42" gives 246, 187 and 66; an overflowing number gives white.
    const int red = static_cast<int>((value >> 16) & 0xFF);
    const int green = static_cast<int>((value >> 8) & 0xFF);
    const int blue = static_cast<int>(value & 0xFF);
    return QColor(red, green, blue);
}

}  // namespace tessary
