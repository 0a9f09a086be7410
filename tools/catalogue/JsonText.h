#pragma once

#include <string>
#include <string_view>

namespace tessary::catalogue {

// `text` as a JSON string literal, quotes included. UTF-8 passes through unchanged; quotes,
// backslashes and control characters are escaped, so the output is the same for the same text.
std::string jsonQuoted(std::string_view text);

}  // namespace tessary::catalogue
