#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextSource.h"

namespace tessary {

// A recording taken out of a skimmed catalogue: where its text lies in the whole document.
// In the skimmed text an empty string stands in for it; the recordings come back in document
// order, one for each recording key of an entry whose value is a string.
struct SkimmedRecording {
    std::size_t offset = 0;  // the first byte inside the quotes in the whole document
    std::size_t length = 0;
    // Plain: printable ASCII without a backslash, so the text is used as it stands. Anything
    // else is read again from the whole document, unescaped and checked as JSON would be.
    bool plain = true;
};

// A catalogue with its recordings taken out: the rest of the document, byte for byte, where
// each recording of an entry is an empty string, and the list of what was taken out.
struct SkimmedCatalogue {
    std::shared_ptr<const StringTextSource> text;
    std::vector<SkimmedRecording> recordings;  // in document order
    std::size_t wholeSize = 0;                 // the whole document's length
};

// Reads a catalogue as it streams past (from the network, or a file read in pieces) and keeps
// everything but its recordings, which are most of its bytes: parsing the skimmed text then
// costs the texts only, and the whole document never has to be in memory at once.
//
// Only the string values of an entry's recording keys are taken out (an object directly in
// the root array). The skimmer does not judge the document: a broken one stays broken in the
// skimmed text, so the parser refuses it just as it would the whole.
class CatalogueSkimmer {
public:
    // An entry of the root array, an object, complete in the skimmed text: [begin, end).
    struct Entry {
        std::size_t begin = 0;
        std::size_t end = 0;
    };

    void feed(std::string_view piece);
    // The skimmed text so far, and the entries completed in it, so they can be read while
    // the rest streams in.
    // kept() begins at keptBase() in the skimmed text: what was discarded went before it.
    std::string_view kept() const { return kept_; }
    std::size_t keptBase() const { return keptBase_; }
    // Lets the skimmed text before `upTo` go, once its entries have been read.
    void discardKept(std::size_t upTo);
    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<SkimmedRecording>& recordings() const { return recordings_; }
    // The document so far is an array of objects, closed, with nothing but white space after
    // it: its entries are the whole of it. (Each entry is still to be judged by the parser.)
    bool isClosedArrayOfObjects() const { return frame_ == Frame::closed && state_ == State::between; }
    std::size_t size() const { return consumed_; }
    // The document so far, skimmed (from keptBase()). The skimmer is spent afterwards.
    SkimmedCatalogue finish();

private:
    void keep(const char* from, const char* to) { kept_.append(from, static_cast<std::size_t>(to - from)); }
    void collect(const char* from, const char* to);
    void frameByte(char c, std::size_t keptAt);
    void notEntry();
    // Scans a recording's text from p; returns where the scan stopped (after its closing
    // quote, or the end of the piece).
    const char* skipRecording(const char* p, const char* end);

    std::string kept_;
    std::size_t keptBase_ = 0;
    std::vector<SkimmedRecording> recordings_;
    std::size_t consumed_ = 0;  // bytes fed before the current piece
    const char* pieceBegin_ = nullptr;

    enum class State { between, inString, inRecording };
    State state_ = State::between;
    bool escaped_ = false;           // the previous byte inside a string was an unescaped backslash
    bool recordingEscapes_ = false;  // the recording being skipped has a backslash
    int depth_ = 0;                  // arrays and objects open
    // The string token in progress or last completed, while it is short enough to be a key.
    std::string token_;
    bool tokenTooLong_ = false;
    bool tokenIsString_ = false;  // the last token completed was a string
    bool recordingNext_ = false;  // a recording key and its colon were just seen

    // The root array's frame: where the next significant byte outside the entries may go.
    enum class Frame { start, open, inEntry, afterEntry, afterComma, closed, other };
    Frame frame_ = Frame::start;
    std::size_t entryStart_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace tessary
