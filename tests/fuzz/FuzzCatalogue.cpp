// Any bytes as the catalogue document: the shape check and the conversion must agree, and a
// document of the wrong shape must give no words at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "CatalogueParser.h"

using namespace tessary;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static simdjson::dom::parser parser;
    const simdjson::padded_string text(reinterpret_cast<const char*>(data), size);
    std::optional<simdjson::dom::element> root;
    if (auto parsed = parser.parse(text); !parsed.error()) root = parsed.value();
    const bool shape = hasCatalogueShape(root);
    const auto words = wordsFromCatalogue(root);
    if (shape != words.has_value()) std::abort();
    if (words && root && root->get_array().size() != words->size()) std::abort();
    (void)wordFromEntryText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
