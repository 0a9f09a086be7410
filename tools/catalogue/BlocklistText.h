#pragma once

#include <string_view>

namespace tessary::catalogue {

// resources/catalogue/blocklist.txt and blocklist-renderings.txt, compiled in (CMake writes
// BlocklistText.cpp from BlocklistText.cpp.in), so the lists in the repository are the ones
// check enforces.
std::string_view blocklistWordsText();
std::string_view blocklistRenderingsText();

}  // namespace tessary::catalogue
