#include "core/CatalogueStream.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "core/WordRecord.h"

namespace tessary {

using namespace simdjson;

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

// A recording with escapes or other than printable ASCII is read again from the whole
// document and checked as the parser would have checked it there. All of them, used or not:
// a skimmed catalogue is refused for exactly what the whole one would be. nullopt when one
// is not a valid string.
std::optional<std::vector<std::optional<std::string>>> checkRecordings(const std::vector<SkimmedRecording>& recordings,
                                                                       std::string_view whole) {
    std::vector<std::optional<std::string>> checked(recordings.size());
    for (std::size_t i = 0; i < recordings.size(); ++i) {
        const SkimmedRecording& r = recordings[i];
        if (r.plain) continue;
        if (r.offset == 0 || r.offset + r.length >= whole.size()) return std::nullopt;
        checked[i] = unescapedString(whole.substr(r.offset - 1, r.length + 2));
        if (!checked[i]) return std::nullopt;
    }
    return checked;
}

// Converts one entry into a record: each known key whose value is a string fills its field,
// the last of a repeated key wins. Its recordings are the next skimmed ones, in turn, kept as
// spans of the whole document; false when there are fewer left than it has, which a sound
// skimming never gives.
bool convertEntry(dom::object entry, const std::vector<SkimmedRecording>& recordings, std::size_t& next,
                  CatalogueRecords& records) {
    RecordFields fields;
    std::optional<std::size_t> uk, us;
    for (const dom::key_value_pair field : entry) {
        const std::optional<Word::Field> known = fieldForCatalogueKey(field.key);
        if (!known) continue;
        const bool recording = isRecording(*known);
        std::optional<std::size_t>& slot = *known == Word::Field::sus ? us : uk;
        RecordField& into = fields[static_cast<std::size_t>(*known)];
        into = {};
        if (recording) slot.reset();
        std::string_view value;
        if (field.value.get_string().get(value) != SUCCESS) continue;
        if (!recording) {
            into.kind = RecordField::Kind::inside;
            into.text = value;  // copied into the record below, before the parser moves on
            continue;
        }
        if (next >= recordings.size()) return false;
        slot = next++;
    }
    const std::size_t word = records.records.size();
    for (const auto& [slot, isUs] : {std::pair{uk, false}, std::pair{us, true}}) {
        if (!slot) continue;
        const SkimmedRecording& r = recordings[*slot];
        RecordField& into = fields[static_cast<std::size_t>(isUs ? Word::Field::sus : Word::Field::suk)];
        into.kind = RecordField::Kind::span;
        into.offset = r.offset;
        into.length = r.length;
        if (!r.plain) records.pending.push_back({word, isUs, *slot});
    }
    char* at = records.arena->allocate(wordRecordSize(fields));
    writeWordRecord(fields, at);
    records.records.push_back(at);
    return true;
}

// What the words of a catalogue point into: the arena of their records, and the whole
// document for their recordings.
struct CatalogueTexts {
    std::shared_ptr<const WordArena> arena;
    std::shared_ptr<const TextSource> whole;
};

// The words of the records, their recordings spans of the whole document, except those that
// read otherwise than they stand there (written with escapes): each of those becomes a text
// in a new record of its word.
CatalogueReading withRecordings(CatalogueRecords records, const std::vector<SkimmedRecording>& recordings,
                                const std::vector<std::optional<std::string>>& checked,
                                const std::shared_ptr<const TextSource>& whole) {
    const std::string_view wholeText = whole->text();
    for (const PendingRecording& p : records.pending) {
        const SkimmedRecording& r = recordings[p.recording];
        if (*checked[p.recording] == wholeText.substr(r.offset, r.length)) continue;
        RecordFields fields = readWordRecord(records.records[p.word]);
        RecordField& field = fields[static_cast<std::size_t>(p.us ? Word::Field::sus : Word::Field::suk)];
        field = {};
        field.kind = RecordField::Kind::inside;
        field.text = *checked[p.recording];
        char* at = records.arena->allocate(wordRecordSize(fields));
        writeWordRecord(fields, at);
        records.records[p.word] = at;
    }
    const auto keep = std::make_shared<const CatalogueTexts>(CatalogueTexts{records.arena, whole});
    CatalogueReading reading;
    reading.outcome = Outcome::catalogue;
    reading.words.reserve(records.records.size());
    for (const char* record : records.records)
        reading.words.push_back(Word::fromRecord(keep, record, wholeText.data()));
    return reading;
}

// Text still to convert counts thrice: converting it takes a copy to parse and the parser's own
// copy of its strings besides. A single huge entry is so refused before it is parsed.
std::size_t unconvertedCost(std::size_t bytes) {
    return 3 * bytes;
}

// Entries are parsed this many bytes at a time at most (one larger entry alone), so that the
// parser's memory stays bounded however a piece is cut.
constexpr std::size_t kBatchBytes = std::size_t(1) << 20;

}  // namespace

std::optional<std::string> overLimits(const CatalogueLimits& limits, std::size_t words, std::size_t textBytes) {
    if (words > limits.maxWords) return "more than " + std::to_string(limits.maxWords) + " words";
    if (textBytes > limits.maxTextBytes) return "more than " + std::to_string(limits.maxTextBytes) + " bytes of text";
    return std::nullopt;
}

void CatalogueStream::feed(std::string_view piece) {
    if (!refusal_.empty()) return;
    skimmer_.feed(piece);
    convertEntries();
    withinLimits(true);
}

bool CatalogueStream::withinLimits(bool countKept) {
    if (!refusal_.empty()) return false;
    // What the stream holds: the records, where the skimmed recordings lie, and once a piece
    // has been converted, the text it left to convert with the next (an entry not yet whole).
    const std::size_t held = records_.arena->used() + (countKept ? unconvertedCost(skimmer_.kept().size()) : 0) +
                             skimmer_.recordings().size() * sizeof(SkimmedRecording);
    std::optional<std::string> over = overLimits(limits_, records_.records.size(), held);
    if (!over) return true;
    refusal_ = std::move(*over);
    // Let go of everything read, at once: the rest of the document is not read.
    skimmer_ = CatalogueSkimmer();
    parser_ = dom::parser();
    batch_ = std::string();
    records_ = CatalogueRecords();
    return false;
}

void CatalogueStream::convertEntries() {
    if (failed_ || !refusal_.empty()) return;
    std::size_t convertedEnd = 0;
    while (converted_ < skimmer_.entries().size()) {
        const std::vector<CatalogueSkimmer::Entry>& entries = skimmer_.entries();
        const std::size_t first = converted_;
        std::size_t last = first;
        while (last + 1 < entries.size() && entries[last + 1].end - entries[first].begin <= kBatchBytes) ++last;
        const bool converted = convertBatch(first, last);
        if (!refusal_.empty()) return;  // and the skimmer with its entries is gone
        if (!converted) {
            failed_ = true;
            return;
        }
        convertedEnd = entries[last].end;
        if (!withinLimits(false)) return;
    }
    if (convertedEnd > 0) skimmer_.discardKept(convertedEnd);
}

bool CatalogueStream::convertBatch(std::size_t first, std::size_t last) {
    // In the skimmed text the entries stand one after the other with only commas and white
    // space between them, so in brackets they make an array.
    const std::vector<CatalogueSkimmer::Entry>& entries = skimmer_.entries();
    const std::string_view kept = skimmer_.kept();
    const std::size_t begin = entries[first].begin;
    const std::size_t end = entries[last].end;
    batch_.assign(1, '[');
    batch_.append(kept.substr(begin - skimmer_.keptBase(), end - begin));
    batch_.push_back(']');
    const std::size_t length = batch_.size();
    batch_.append(SIMDJSON_PADDING, '\0');
    dom::element root;
    dom::array array;
    if (parser_.parse(batch_.data(), length, false).get(root) || root.get_array().get(array)) return false;
    if (expectedSize_ > 0 && records_.records.capacity() < entries.size() + array.size()) {
        // As many records as the document's share read so far promises, and half as many
        // again, never more than the limit allows: moving a large table near the end would
        // hold up the handover. Room that cannot be had is only a missed shortcut.
        const double share = double(skimmer_.size()) / double(expectedSize_);
        if (share > 0 && share <= 1) {
            try {
                records_.records.reserve(
                    std::size_t(std::min(double(entries.size()) / share * 1.5 + 16, double(limits_.maxWords) + 1)));
            } catch (const std::exception&) {
            }
        }
    }
    std::size_t converted = 0;
    for (dom::element element : array) {
        dom::object object;
        if (element.get_object().get(object) || !convertEntry(object, skimmer_.recordings(), nextRecording_, records_))
            return false;
        ++converted;
        // Past a limit the rest need not be converted: the caller refuses the document.
        if (records_.records.size() > limits_.maxWords || records_.arena->used() > limits_.maxTextBytes) break;
    }
    converted_ += converted;
    return converted == last - first + 1 || !withinLimits(false);
}

CatalogueReading CatalogueStream::finish(const std::shared_ptr<const TextSource>& whole) {
    if (!refusal_.empty()) return failure(Outcome::tooLarge, refusal_);
    if (!whole || whole->text().size() != skimmer_.size()) return failure(Outcome::notJson, "no text");
    convertEntries();
    if (!withinLimits(true)) return failure(Outcome::tooLarge, refusal_);
    const bool complete = !failed_ && skimmer_.isClosedArrayOfObjects() && converted_ == skimmer_.entries().size() &&
                          nextRecording_ == skimmer_.recordings().size();
    // Anything but a sound array of objects is read whole, to be judged as a whole: skimmed
    // again, as the text read so far is gone.
    if (!complete) {
        records_ = CatalogueRecords();
        parser_ = dom::parser();
        CatalogueSkimmer again;
        again.feed(whole->text());
        return readSkimmedCatalogue(again.finish(), whole, limits_);
    }
    const auto checked = checkRecordings(skimmer_.recordings(), whole->text());
    if (!checked) return failure(Outcome::notJson, "not JSON");
    return withRecordings(std::move(records_), skimmer_.recordings(), *checked, whole);
}

CatalogueReading readSkimmedCatalogue(const SkimmedCatalogue& skimmed, const std::shared_ptr<const TextSource>& whole,
                                      const CatalogueLimits& limits) {
    if (!skimmed.text || !whole || whole->text().size() != skimmed.wholeSize)
        return failure(Outcome::notJson, "no text");
    const std::string_view text = skimmed.text->text();
    const std::size_t held = unconvertedCost(text.size()) + skimmed.recordings.size() * sizeof(SkimmedRecording);
    if (auto over = overLimits(limits, 0, held)) return failure(Outcome::tooLarge, *over);
    const auto checked = checkRecordings(skimmed.recordings, whole->text());
    if (!checked) return failure(Outcome::notJson, "not JSON");

    dom::parser parser;
    dom::element root;
    if (parser.parse(text.data(), text.size(), false).get(root)) return failure(Outcome::notJson, "not JSON");
    dom::array array;
    if (root.get_array().get(array)) return failure(Outcome::wrongShape, "the root is not an array");
    for (dom::element element : array)
        if (!element.is_object()) return failure(Outcome::wrongShape, "an element of the array is not an object");
    if (auto over = overLimits(limits, array.size(), 0)) return failure(Outcome::tooLarge, *over);

    CatalogueRecords records;
    records.records.reserve(array.size());
    // Every recording the skimmer took out is the value of a recording key in an entry, so
    // they come back here one by one, in document order.
    std::size_t next = 0;
    for (dom::element element : array)
        if (!convertEntry(element.get_object().value_unsafe(), skimmed.recordings, next, records))
            return failure(Outcome::notJson, "not JSON");
    if (next != skimmed.recordings.size()) return failure(Outcome::notJson, "not JSON");
    return withRecordings(std::move(records), skimmed.recordings, *checked, whole);
}

}  // namespace tessary
