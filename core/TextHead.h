#pragma once

#include <cstddef>
#include <string_view>

namespace tessary {

// The longest start of `utf8` of at most `maxBytes` bytes that does not end inside a
// character, so a long text can be read or converted only as far as a view needs it.
std::string_view utf8Head(std::string_view utf8, std::size_t maxBytes);

// The most UTF-8 bytes a card or a list row takes of a field: enough for the 4,096 UTF-16
// units a label is given (a unit never takes more than three bytes), far short of a hostile one.
inline constexpr std::size_t kShownTextBytes = 4 * 4096;

}  // namespace tessary
