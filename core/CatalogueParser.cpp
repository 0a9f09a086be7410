#include "core/CatalogueParser.h"


namespace tessary {

using namespace simdjson;

Word wordFromDictionary(dom::object entry) {
    Word word;
    for (const dom::key_value_pair field : entry) {
        OptionalText Word::*member = fieldForCatalogueKey(field.key);
        if (!member) continue;
        std::string_view text;
        if (field.value.get_string().get(text) == SUCCESS) {
            word.*member = std::string(text);
        } else {
            (word.*member).reset();
        }
    }
    return word;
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
    const dom::array array = root->get_array().value_unsafe();
    std::vector<Word> words;
    words.reserve(array.size());
    for (dom::element element : array) words.push_back(wordFromDictionary(element.get_object().value_unsafe()));
    return words;
}

std::optional<Word> wordFromEntryText(std::string_view json) {
    dom::parser parser;
    dom::element root;
    if (parser.parse(json.data(), json.size()).get(root)) return std::nullopt;
    dom::object object;
    if (root.get_object().get(object)) return std::nullopt;
    return wordFromDictionary(object);
}

}  // namespace tessary

namespace tessary {

namespace {

using Outcome = CatalogueReading::Outcome;

CatalogueReading failure(Outcome outcome, std::string problem) {
    CatalogueReading reading;
    reading.outcome = outcome;
    reading.problem = std::move(problem);
    return reading;
}

// A JSON string token's value, unescaped; nullopt when the token is not a valid string.
std::optional<std::string> unescapedString(std::string_view token) {
    dom::parser parser;
    std::string_view value;
    if (parser.parse(padded_string(token)).get_string().get(value)) return std::nullopt;
    return std::string(value);
}

}  // namespace

CatalogueReading readCatalogue(const std::shared_ptr<const TextSource>& source) {
    if (!source) return failure(Outcome::notJson, "no text");
    CatalogueSkimmer skimmer;
    skimmer.feed(source->text());
    return readSkimmedCatalogue(skimmer.finish(), source);
}

CatalogueReading readSkimmedCatalogue(const SkimmedCatalogue& skimmed, const std::shared_ptr<const TextSource>& whole) {
    if (!skimmed.text || !whole || whole->text().size() != skimmed.wholeSize)
        return failure(Outcome::notJson, "no text");
    const std::string_view wholeText = whole->text();
    const std::vector<SkimmedRecording>& recordings = skimmed.recordings;
    // A recording with escapes or other than printable ASCII is read again from the whole
    // document and checked as the parser would have checked it there. All of them, used or
    // not: the skimmed catalogue is refused for exactly what the whole one would be.
    std::vector<std::optional<std::string>> checked(recordings.size());
    for (std::size_t i = 0; i < recordings.size(); ++i) {
        const SkimmedRecording& r = recordings[i];
        if (r.plain) continue;
        if (r.offset == 0 || r.offset + r.length >= wholeText.size()) return failure(Outcome::notJson, "not JSON");
        checked[i] = unescapedString(wholeText.substr(r.offset - 1, r.length + 2));
        if (!checked[i]) return failure(Outcome::notJson, "not JSON");
    }

    // The rest is small: parsed whole, with the library's fastest kernel for this machine.
    const std::string_view text = skimmed.text->text();
    dom::parser parser;
    dom::element root;
    if (parser.parse(text.data(), text.size(), false).get(root)) return failure(Outcome::notJson, "not JSON");
    dom::array array;
    if (root.get_array().get(array)) return failure(Outcome::wrongShape, "the root is not an array");
    for (dom::element element : array)
        if (!element.is_object()) return failure(Outcome::wrongShape, "an element of the array is not an object");

    CatalogueReading reading;
    reading.words.reserve(array.size());
    // Every recording the skimmer took out is the value of a recording key in an entry, so
    // they come back here one by one, in document order.
    std::size_t next = 0;
    for (dom::element element : array) {
        Word word;
        const dom::object object = element.get_object().value_unsafe();
        for (const dom::key_value_pair field : object) {
            OptionalText Word::*member = fieldForCatalogueKey(field.key);
            if (!member) continue;
            std::optional<RecordingSpan> Word::*span = member == &Word::suk   ? &Word::sukAt
                                                       : member == &Word::sus ? &Word::susAt
                                                                              : nullptr;
            (word.*member).reset();  // a repeated key: the last one wins
            if (span) (word.*span).reset();
            std::string_view value;
            if (field.value.get_string().get(value) != SUCCESS) continue;
            if (!span) {
                word.*member = std::string(value);
                continue;
            }
            if (next >= recordings.size()) return failure(Outcome::notJson, "not JSON");
            const SkimmedRecording& r = recordings[next];
            const std::optional<std::string>& unescaped = checked[next];
            ++next;
            // Without escapes, the text stands in the document as it reads: kept there.
            if (r.plain || *unescaped == wholeText.substr(r.offset, r.length))
                word.*span = RecordingSpan{whole, r.offset, r.length};
            else
                word.*member = *unescaped;
        }
        reading.words.push_back(std::move(word));
    }
    if (next != recordings.size()) return failure(Outcome::notJson, "not JSON");
    reading.outcome = Outcome::catalogue;
    return reading;
}

bool isUsableCatalogue(const std::vector<Word>& words) {
    for (const Word& word : words)
        if (word.name && !word.name->empty()) return true;
    return false;
}

}  // namespace tessary
