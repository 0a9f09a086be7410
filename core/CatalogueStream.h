#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <simdjson.h>

#include "core/CatalogueSkimmer.h"
#include "core/TextSource.h"
#include "core/Word.h"
#include "core/WordArena.h"

namespace tessary {

// How much of a catalogue is held at most: far above any real catalogue, so that a server
// cannot make the app hold more than a bounded amount however its entries are shaped.
struct CatalogueLimits {
    std::size_t maxWords = 1000000;
    // The words' texts, and what converting the text read so far takes (recordings stay in
    // the file).
    std::size_t maxTextBytes = std::size_t(256) << 20;
};

// Why a catalogue of `words` words holding `textBytes` of text is over the limits, or nothing
// when it is within them.
std::optional<std::string> overLimits(const CatalogueLimits& limits, std::size_t words, std::size_t textBytes);

// What reading a catalogue's text gave.
struct CatalogueReading {
    enum class Outcome { catalogue, wrongShape, notJson, tooLarge };
    Outcome outcome = Outcome::notJson;
    std::vector<Word> words;  // only for a catalogue
    std::string problem;      // why there are no words, for the log; empty for a catalogue
};

// A recording that is not plain printable ASCII, known so far by its place among the skimmed
// ones: it is checked against the whole document once that is on hand, and becomes a text of
// its word's own if it reads otherwise than it stands there.
struct PendingRecording {
    std::size_t word;
    bool us;
    std::size_t recording;
};

// The records of a catalogue's words being read (WordRecord.h), in one arena: the texts
// inside them, the recordings as spans of the whole document.
struct CatalogueRecords {
    std::shared_ptr<WordArena> arena = std::make_shared<WordArena>();
    std::vector<const char*> records;
    std::vector<PendingRecording> pending;
};

// Reads a catalogue while it streams in: each entry is converted into a compact record as soon
// as it is complete, so when the last piece arrives the words are all but ready. The
// recordings are skimmed past and kept as spans of the whole document, which finish() is given
// once it is all on hand.
//
// The result is exactly that of reading the whole document at once (readCatalogue): a
// document that is not a plain array of objects, or whose entries do not all parse, is read
// whole at the end to say why. A document over the limits is refused as soon as it passes
// them: what was read is let go at once and the rest is not read.
class CatalogueStream {
public:
    // The document's expected size, when known (a length header, a file's size), lets the
    // records' table be laid out once instead of moved as it grows.
    explicit CatalogueStream(std::size_t expectedSize = 0, CatalogueLimits limits = {})
        : expectedSize_(expectedSize), limits_(limits) {}
    void expectSize(std::size_t expectedSize) { expectedSize_ = expectedSize; }
    void feed(std::string_view piece);
    // Why the document was refused for its size, once it has been; empty until then.
    const std::string& refusal() const { return refusal_; }
    // `whole` is the document fed, complete (a mapped file, say); its size must match.
    CatalogueReading finish(const std::shared_ptr<const TextSource>& whole);

private:
    void convertEntries();
    bool convertBatch(std::size_t first, std::size_t last);
    bool withinLimits(bool countKept);

    CatalogueSkimmer skimmer_;
    simdjson::dom::parser parser_;
    std::string batch_;  // entries to parse, with the parser's padding after them
    std::size_t expectedSize_;
    CatalogueLimits limits_;
    CatalogueRecords records_;
    std::size_t converted_ = 0;      // entries converted
    std::size_t nextRecording_ = 0;  // the next skimmed recording an entry takes
    bool failed_ = false;            // an entry would not convert: read the whole at the end
    std::string refusal_;
};

// The same reading from a catalogue skimmed beforehand: the texts from the skimmed text,
// each plain recording a span of `whole`, the document the skimmer was fed (its size must
// match).
CatalogueReading readSkimmedCatalogue(const SkimmedCatalogue& skimmed, const std::shared_ptr<const TextSource>& whole,
                                      const CatalogueLimits& limits = {});

}  // namespace tessary
