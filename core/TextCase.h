#pragma once

#include <string>
#include <string_view>

namespace tessary {

// Lower-cases UTF-8 text by Unicode's simple case mapping ("Xin Chào" -> "xin chào").
// Bytes that are not valid UTF-8 are kept as they are.
std::string lowercased(std::string_view utf8);

// The text without the blanks (spaces, tabs, line ends) around it.
std::string_view trimmedBlanks(std::string_view text);

}  // namespace tessary
