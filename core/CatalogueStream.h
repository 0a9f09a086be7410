#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "core/CatalogueSkimmer.h"
#include "core/TextSource.h"
#include "core/Word.h"

namespace tessary {

// What reading a catalogue's text gave.
struct CatalogueReading {
    enum class Outcome { catalogue, wrongShape, notJson };
    Outcome outcome = Outcome::notJson;
    std::vector<Word> words;  // only for a catalogue
    std::string problem;      // why there are no words, for the log; empty for a catalogue
};

// A word's recording known so far only by its place among the skimmed ones: it becomes a span
// of the whole document (or, written with escapes, a text) once that is on hand.
struct PendingRecording {
    std::size_t word;
    bool us;
    std::size_t recording;
};

// Reads a catalogue while it streams in: each entry is converted as soon as it is complete,
// so when the last piece arrives the words are all but ready. The recordings are skimmed past
// and kept as spans of the whole document, which finish() is given once it is all on hand.
//
// The result is exactly that of reading the whole document at once (readCatalogue): a
// document that is not a plain array of objects, or whose entries do not all parse, is read
// whole at the end to say why.
class CatalogueStream {
public:
    // The document's expected size, when known (a length header, a file's size), lets the
    // words be laid out once instead of moved as they grow.
    explicit CatalogueStream(std::size_t expectedSize = 0) : expectedSize_(expectedSize) {}
    void expectSize(std::size_t expectedSize) { expectedSize_ = expectedSize; }
    void feed(std::string_view piece);
    // `whole` is the document fed, complete (a mapped file, say); its size must match.
    CatalogueReading finish(const std::shared_ptr<const TextSource>& whole);

private:
    void convertEntries();

    CatalogueSkimmer skimmer_;
    simdjson::dom::parser parser_;
    std::string batch_;  // entries to parse, with the parser's padding after them
    std::size_t expectedSize_;
    std::vector<Word> words_;
    std::vector<PendingRecording> pending_;
    std::size_t converted_ = 0;      // entries converted
    std::size_t nextRecording_ = 0;  // the next skimmed recording an entry takes
    bool failed_ = false;            // an entry would not convert: read the whole at the end
};

// The same reading from a catalogue skimmed beforehand: the texts from the skimmed text,
// each plain recording a span of `whole`, the document the skimmer was fed (its size must
// match).
CatalogueReading readSkimmedCatalogue(const SkimmedCatalogue& skimmed, const std::shared_ptr<const TextSource>& whole);

}  // namespace tessary
