#pragma once

#include <string_view>

namespace tessary::catalogue {

// resources/catalogue/pronunciation-exceptions.tsv, compiled in (CMake writes
// PronunciationExceptionsText.cpp from PronunciationExceptionsText.cpp.in).
std::string_view pronunciationExceptionsText();

}  // namespace tessary::catalogue
