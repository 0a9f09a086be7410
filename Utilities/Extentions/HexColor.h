#pragma once

#include <QColor>
#include <QStringView>
#include <cstdint>

namespace tessary {

// Reads a hexadecimal number the way the platform's string scanner does: leading white space
// is skipped, an optional 0x or 0X prefix is accepted, and reading stops at the first
// character that is not a hexadecimal digit. Nothing readable gives 0; a number too large for
// 64 bits gives the largest 64-bit value.
std::uint64_t scanHexadecimal(QStringView text);

// An opaque colour from the lowest 24 bits (RRGGBB) of the hexadecimal number in `hex`.
// Never fails: unreadable text gives black.
QColor colorFromHex(QStringView hex);

}  // namespace tessary
