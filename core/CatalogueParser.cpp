#include "core/CatalogueParser.h"

#include <algorithm>
#include <functional>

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

// The text inside a string token as On-Demand gives it: the opening quote up to the next
// structural character, so the closing quote may be followed by white space.
std::optional<std::string_view> insideQuotes(std::string_view token) {
    while (!token.empty() &&
           (token.back() == ' ' || token.back() == '\n' || token.back() == '\r' || token.back() == '\t'))
        token.remove_suffix(1);
    if (token.size() < 2 || token.front() != '"' || token.back() != '"') return std::nullopt;
    return token.substr(1, token.size() - 2);
}

// Tells a document that is JSON of another shape from one that is not JSON at all. Only
// reached for documents that are not catalogues.
Outcome classifyNonCatalogue(std::string_view text) {
    dom::parser parser;
    dom::element root;
    if (parser.parse(text.data(), text.size(), false).get(root)) return Outcome::notJson;
    return Outcome::wrongShape;
}

CatalogueReading failure(Outcome outcome, std::string problem) {
    CatalogueReading reading;
    reading.outcome = outcome;
    reading.problem = std::move(problem);
    return reading;
}

// How a recording's value is taken: kept as a span (true), or left to be read as a string
// (false). Fails the whole reading by returning nullopt.
using RecordingHook =
    std::function<std::optional<bool>(ondemand::value& value, Word& word, std::optional<RecordingSpan> Word::*span,
                                      OptionalText Word::*member)>;

CatalogueReading readEntries(std::string_view text, const RecordingHook& recording) {
    ondemand::parser parser;
    ondemand::document document;
    auto notCatalogue = [&](std::string_view why) {
        const Outcome outcome = classifyNonCatalogue(text);
        return failure(outcome, outcome == Outcome::notJson ? "not JSON" : std::string(why));
    };
    if (parser.iterate(padded_string_view(text.data(), text.size(), text.size() + SIMDJSON_PADDING)).get(document))
        return failure(Outcome::notJson, "not JSON");
    ondemand::array array;
    if (document.get_array().get(array)) return notCatalogue("the root is not an array");

    CatalogueReading reading;
    for (auto elementResult : array) {
        ondemand::value element;
        if (std::move(elementResult).get(element)) return failure(Outcome::notJson, "not JSON");
        ondemand::json_type type;
        if (element.type().get(type)) return failure(Outcome::notJson, "not JSON");
        if (type != ondemand::json_type::object) return notCatalogue("an element of the array is not an object");
        ondemand::object object;
        if (element.get_object().get(object)) return failure(Outcome::notJson, "not JSON");
        Word word;
        for (auto fieldResult : object) {
            ondemand::field field;
            std::string_view key;
            if (std::move(fieldResult).get(field) || field.unescaped_key().get(key))
                return failure(Outcome::notJson, "not JSON");
            OptionalText Word::*member = fieldForCatalogueKey(key);
            if (!member) continue;  // its value is skipped unread
            ondemand::value value = field.value();
            ondemand::json_type valueType;
            if (value.type().get(valueType)) return failure(Outcome::notJson, "not JSON");
            std::optional<RecordingSpan> Word::*span = member == &Word::suk   ? &Word::sukAt
                                                       : member == &Word::sus ? &Word::susAt
                                                                              : nullptr;
            (word.*member).reset();  // a repeated key: the last one wins
            if (span) (word.*span).reset();
            if (valueType != ondemand::json_type::string) continue;
            if (span) {
                const std::optional<bool> kept = recording(value, word, span, member);
                if (!kept) return failure(Outcome::notJson, "not JSON");
                if (*kept) continue;
            }
            std::string_view string;
            if (value.get_string().get(string)) return failure(Outcome::notJson, "not JSON");
            word.*member = std::string(string);
        }
        reading.words.push_back(std::move(word));
    }
    const char* after = nullptr;
    if (document.current_location().get(after) != OUT_OF_BOUNDS)
        return failure(Outcome::notJson, "not JSON");  // trailing text
    reading.outcome = Outcome::catalogue;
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
    const std::string_view text = source->text();
    const char* const base = text.data();
    return readEntries(text, [&](ondemand::value& value, Word& word, std::optional<RecordingSpan> Word::*span,
                                 OptionalText Word::*) -> std::optional<bool> {
        const auto inside = insideQuotes(value.raw_json_token());
        if (!inside || inside->find('\\') != std::string_view::npos) return false;
        word.*span = RecordingSpan{source, static_cast<std::size_t>(inside->data() - base), inside->size()};
        return true;
    });
}

CatalogueReading readSkimmedCatalogue(const SkimmedCatalogue& skimmed, const std::shared_ptr<const TextSource>& whole) {
    if (!skimmed.text || !whole || whole->text().size() != skimmed.wholeSize)
        return failure(Outcome::notJson, "no text");
    const std::string_view wholeText = whole->text();
    // A recording with escapes or other than printable ASCII is read again from the whole
    // document and checked as the parser would have checked it there. All of them, used or
    // not: the skimmed catalogue is refused for exactly what the whole one would be.
    std::vector<std::optional<std::string>> unescaped(skimmed.recordings.size());
    for (std::size_t i = 0; i < skimmed.recordings.size(); ++i) {
        const SkimmedRecording& r = skimmed.recordings[i];
        if (r.plain) continue;
        if (r.offset == 0 || r.offset + r.length >= wholeText.size()) return failure(Outcome::notJson, "not JSON");
        unescaped[i] = unescapedString(wholeText.substr(r.offset - 1, r.length + 2));
        if (!unescaped[i]) return failure(Outcome::notJson, "not JSON");
    }
    const std::string_view text = skimmed.text->text();
    const char* const base = text.data();
    return readEntries(text, [&](ondemand::value& value, Word& word, std::optional<RecordingSpan> Word::*span,
                                 OptionalText Word::*member) -> std::optional<bool> {
        const auto at = static_cast<std::size_t>(value.raw_json_token().data() - base);
        const auto found = std::lower_bound(skimmed.recordings.begin(), skimmed.recordings.end(), at,
                                            [](const SkimmedRecording& r, std::size_t p) { return r.skimmedAt < p; });
        if (found == skimmed.recordings.end() || found->skimmedAt != at) return false;  // read in place
        const auto& checked = unescaped[static_cast<std::size_t>(found - skimmed.recordings.begin())];
        // Without escapes, the text stands in the document as it reads: kept there.
        if (found->plain || *checked == wholeText.substr(found->offset, found->length)) {
            word.*span = RecordingSpan{whole, found->offset, found->length};
        } else {
            word.*member = *checked;
        }
        return true;
    });
}

bool isUsableCatalogue(const std::vector<Word>& words) {
    for (const Word& word : words)
        if (word.name && !word.name->empty()) return true;
    return false;
}

}  // namespace tessary
