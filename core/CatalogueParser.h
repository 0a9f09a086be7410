#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "core/CatalogueStream.h"
#include "core/TextSource.h"
#include "core/Word.h"

namespace tessary {

// Builds a Word from one catalogue entry: each known key whose value is a JSON string fills
// its field (the empty string included); any other value leaves the field absent, and unknown
// keys are ignored. Every object yields a Word. A repeated key: the last one wins, as in a
// dictionary.
Word wordFromDictionary(simdjson::dom::object entry);

// Whether a value is a catalogue: an array whose every element is an object. Only such a
// value gives words, and only such a value may replace the on-device copy, so a server that
// publishes a broken document by mistake cannot take the words away from the next launch.
bool hasCatalogueShape(std::optional<simdjson::dom::element> root);

// The whole catalogue: an array whose every element is an object, converted in array order.
// Any other value (no value, another root, one element that is not an object) gives nullopt:
// no words at all, never a partial list.
std::optional<std::vector<Word>> wordsFromCatalogue(std::optional<simdjson::dom::element> root);

// Reads a catalogue from a source's text, in place: each word copies its texts, but a
// recording is left in the source and the word points at it (and keeps the source alive), so
// reading costs the texts and not the audio. A recording written with escapes is unescaped
// into a copy of the word's own instead. The same rules as wordsFromCatalogue: an array whose
// every element is an object, else no words at all.
CatalogueReading readCatalogue(const std::shared_ptr<const TextSource>& source);

// Whether a catalogue may stand in for an earlier one: it gives at least one word with a name.
// An empty list or a list of empty objects is a server's mistake, not a catalogue to keep.
bool isUsableCatalogue(const std::vector<Word>& words);

// One entry given as JSON text; nullopt when the text is not a JSON object. For tools and tests.
std::optional<Word> wordFromEntryText(std::string_view json);

}  // namespace tessary
