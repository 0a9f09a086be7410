#pragma once

#include <string>
#include <string_view>

namespace tessary {

// Lower-cases UTF-8 text by Unicode's simple case mapping ("Xin Chào" -> "xin chào").
// Bytes that are not valid UTF-8 are kept as they are.
std::string lowercased(std::string_view utf8);

}  // namespace tessary
