#pragma once

#include <cstddef>
#include <string_view>

namespace tessary {

// The longest start of `utf8` of at most `maxBytes` bytes that does not end inside a
// character, so a long text can be read or converted only as far as a view needs it.
std::string_view utf8Head(std::string_view utf8, std::size_t maxBytes);

}  // namespace tessary
