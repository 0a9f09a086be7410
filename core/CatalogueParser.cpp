/*
 * Turns catalogue JSON into words by two routes. A parsed simdjson document is checked for shape,
 * then converted object by object; a lone entry's text joins there after its own parse. A
 * TextSource goes through CatalogueStream instead, which writes records.
 */
#include "core/CatalogueParser.h"

namespace tessary {

using namespace simdjson;

Word wordFromDictionary(dom::object entry) {
    WordBuilder word;
    for (const dom::key_value_pair field : entry) {
        const std::optional<Word::Field> known = fieldForCatalogueKey(field.key);
        if (!known) continue;
        std::string_view text;
        if (field.value.get_string().get(text) == SUCCESS) {
            word.set(*known, std::string(text));
        } else {
            // Undoes an earlier string under the same key: "a" followed by a repeat holding 7
            // leaves the field absent.
            word.clear(*known);
        }
    }
    return word.build();
}

bool hasCatalogueShape(std::optional<dom::element> root) {
    if (!root) return false;
    dom::array array;
    if (root->get_array().get(array)) return false;
    for (dom::element element : array)
        if (!element.is_object()) return false;
    return true;
}

std::optional<std::vector<Word>> wordsFromCatalogue(std::optional<dom::element> root) {
    // The shape first, so that a bad element late in the list costs no conversion.
    if (!hasCatalogueShape(root)) return std::nullopt;
    // The shape check above is what permits value_unsafe() here and in the loop.
    const dom::array array = root->get_array().value_unsafe();
    std::vector<Word> words;
    words.reserve(array.size());
    for (dom::element element : array) words.push_back(wordFromDictionary(element.get_object().value_unsafe()));
    return words;
}

std::optional<Word> wordFromEntryText(std::string_view json) {
    // Owns the memory that root and object point into, so it must outlive the conversion.
    dom::parser parser;
    dom::element root;
    if (parser.parse(json.data(), json.size()).get(root)) return std::nullopt;
    dom::object object;
    if (root.get_object().get(object)) return std::nullopt;
    return wordFromDictionary(object);
}

}  // namespace tessary

namespace tessary {

CatalogueReading readCatalogue(const std::shared_ptr<const TextSource>& source) {
    if (!source) {
        CatalogueReading reading;
        reading.problem = "no text";
        return reading;
    }
    CatalogueStream stream;
    // The whole text as one piece; finish() compares the source's length with the bytes fed, so
    // both need the same source.
    stream.feed(source->text());
    return stream.finish(source);
}

bool isUsableCatalogue(const std::vector<Word>& words) {
    for (const Word& word : words)
        if (const TextView name = word.name(); name && !name->empty()) return true;
    return false;
}

}  // namespace tessary
