// Any bytes as the catalogue document: the shape check and the conversion must agree, a
// document of the wrong shape must give no words at all, and the in-place reader the app uses
// must give the same words as the whole-document parse whenever that one finds a catalogue,
// whether it is given the document at once or in pieces.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/CatalogueParser.h"
#include "core/TextSource.h"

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
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CatalogueReading reading = readCatalogue(std::make_shared<StringTextSource>(bytes));
    if (reading.outcome != CatalogueReading::Outcome::catalogue && !reading.words.empty()) std::abort();
    if (words) {
        if (reading.outcome != CatalogueReading::Outcome::catalogue) std::abort();
        if (reading.words.size() != words->size()) std::abort();
        for (std::size_t i = 0; i < words->size(); ++i)
            if (!(reading.words[i].withOwnTexts() == (*words)[i])) std::abort();
    }
    // The same document streamed in small pieces reads the same, whatever the pieces cut.
    const auto whole = std::make_shared<StringTextSource>(bytes);
    CatalogueStream stream;
    const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 61;
    for (std::size_t at = 0; at < size; at += piece) stream.feed(bytes.substr(at, piece));
    const CatalogueReading streamed = stream.finish(whole);
    if (streamed.outcome != reading.outcome || streamed.problem != reading.problem ||
        streamed.words.size() != reading.words.size())
        std::abort();
    for (std::size_t i = 0; i < reading.words.size(); ++i)
        if (!(streamed.words[i] == reading.words[i])) std::abort();
    (void)wordFromEntryText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
