#include "core/CatalogueStream.h"

#include <algorithm>
#include <exception>
#include <optional>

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

// Converts one entry: each known key whose value is a string fills its field, the last of a
// repeated key wins. Its recordings are the next skimmed ones, in turn; false when there are
// fewer left than it has, which a sound skimming never gives.
bool convertEntry(dom::object entry, std::size_t wordIndex, std::size_t recordingCount, std::size_t& next,
                  WordBuilder& word, std::vector<PendingRecording>& pending) {
    std::optional<std::size_t> uk, us;
    for (const dom::key_value_pair field : entry) {
        const std::optional<Word::Field> known = fieldForCatalogueKey(field.key);
        if (!known) continue;
        const bool recording = isRecording(*known);
        std::optional<std::size_t>& slot = *known == Word::Field::sus ? us : uk;
        word.clear(*known);
        if (recording) slot.reset();
        std::string_view value;
        if (field.value.get_string().get(value) != SUCCESS) continue;
        if (!recording) {
            word.set(*known, std::string(value));
            continue;
        }
        if (next >= recordingCount) return false;
        slot = next++;
    }
    if (uk) pending.push_back({wordIndex, false, *uk});
    if (us) pending.push_back({wordIndex, true, *us});
    return true;
}

// What holds the texts of the words whose recordings point into the whole document: the
// blocks their other texts lie in, and the document. One for all of them, so that pointing a
// word at its recordings allocates nothing.
struct RecordingsKeep {
    std::vector<std::shared_ptr<const void>> blocks;
    std::shared_ptr<const TextSource> whole;
};

// The words with their recordings in place: a span of the whole document where the text
// stands there as it reads, else the unescaped text. A word's recordings come one after the
// other in `pending`, and the word is made again once for both.
CatalogueReading withRecordings(std::vector<Word> words, const std::vector<PendingRecording>& pending,
                                const std::vector<SkimmedRecording>& recordings,
                                const std::vector<std::optional<std::string>>& checked,
                                const std::shared_ptr<const TextSource>& whole) {
    const std::string_view wholeText = whole->text();
    auto keep = std::make_shared<RecordingsKeep>();
    keep->whole = whole;
    keep->blocks.reserve(words.size());
    for (std::size_t i = 0; i < pending.size();) {
        Word& word = words[pending[i].word];
        std::array<TextView, Word::kFieldCount> texts;
        for (std::size_t f = 0; f < Word::kFieldCount; ++f) texts[f] = word.text(static_cast<Word::Field>(f));
        const std::size_t first = i;
        bool escaped = false;  // a recording that reads otherwise than it stands: a text of its own
        for (; i < pending.size() && &words[pending[i].word] == &word; ++i) {
            const SkimmedRecording& r = recordings[pending[i].recording];
            const auto field = static_cast<std::size_t>(pending[i].us ? Word::Field::sus : Word::Field::suk);
            texts[field] = wholeText.substr(r.offset, r.length);
            escaped = escaped || !(r.plain || *checked[pending[i].recording] == *texts[field]);
        }
        if (!escaped) {
            if (word.keep()) keep->blocks.push_back(word.keep());
            word = Word::pointingInto(keep, texts);
            continue;
        }
        WordBuilder builder(word);
        for (std::size_t k = first; k < i; ++k) {
            const PendingRecording& p = pending[k];
            const SkimmedRecording& r = recordings[p.recording];
            const Word::Field field = p.us ? Word::Field::sus : Word::Field::suk;
            if (r.plain || *checked[p.recording] == wholeText.substr(r.offset, r.length))
                builder.point(field, wholeText.substr(r.offset, r.length), whole);
            else
                builder.set(field, *checked[p.recording]);
        }
        word = builder.build();
    }
    CatalogueReading reading;
    reading.outcome = Outcome::catalogue;
    reading.words = std::move(words);
    return reading;
}

}  // namespace

void CatalogueStream::feed(std::string_view piece) {
    skimmer_.feed(piece);
    convertEntries();
}

void CatalogueStream::convertEntries() {
    const std::vector<CatalogueSkimmer::Entry>& entries = skimmer_.entries();
    if (failed_ || converted_ == entries.size()) return;
    // The entries completed since the last piece, parsed at once: in the skimmed text they
    // stand one after the other with only commas and white space between them, so in
    // brackets they make an array.
    const std::string_view kept = skimmer_.kept();
    const std::size_t begin = entries[converted_].begin;
    const std::size_t end = entries.back().end;
    batch_.assign(1, '[');
    batch_.append(kept.substr(begin - skimmer_.keptBase(), end - begin));
    batch_.push_back(']');
    const std::size_t length = batch_.size();
    batch_.append(SIMDJSON_PADDING, '\0');
    dom::element root;
    dom::array array;
    if (parser_.parse(batch_.data(), length, false).get(root) || root.get_array().get(array)) {
        failed_ = true;
        return;
    }
    skimmer_.discardKept(end);
    if (expectedSize_ > 0 && words_.capacity() < entries.size() + array.size()) {
        // As many words as the document's share read so far promises, and half as many again:
        // entries vary in size, and moving every word to a larger table near the end would
        // hold up the handover. Room never written to is never brought into memory. Tiny first
        // entries can promise absurdly many words, so the table never takes more than twice
        // the document's size, and room that cannot be had is only a missed shortcut.
        const double share = double(skimmer_.size()) / double(expectedSize_);
        const double most = 2.0 * double(expectedSize_) / double(sizeof(Word));
        if (share > 0 && share <= 1) {
            try {
                words_.reserve(std::size_t(std::min(double(entries.size()) / share * 1.5 + 16, most)));
            } catch (const std::exception&) {
            }
        }
    }
    for (dom::element element : array) {
        dom::object object;
        WordBuilder word;
        if (element.get_object().get(object) ||
            !convertEntry(object, words_.size(), skimmer_.recordings().size(), nextRecording_, word, pending_)) {
            failed_ = true;
            return;
        }
        words_.push_back(word.build());
        ++converted_;
    }
    if (converted_ != entries.size()) failed_ = true;
}

CatalogueReading CatalogueStream::finish(const std::shared_ptr<const TextSource>& whole) {
    if (!whole || whole->text().size() != skimmer_.size()) return failure(Outcome::notJson, "no text");
    convertEntries();
    const bool complete = !failed_ && skimmer_.isClosedArrayOfObjects() && converted_ == skimmer_.entries().size() &&
                          nextRecording_ == skimmer_.recordings().size();
    // Anything but a sound array of objects is read whole, to be judged as a whole: skimmed
    // again, as the text read so far is gone.
    if (!complete) {
        CatalogueSkimmer again;
        again.feed(whole->text());
        return readSkimmedCatalogue(again.finish(), whole);
    }
    const auto checked = checkRecordings(skimmer_.recordings(), whole->text());
    if (!checked) return failure(Outcome::notJson, "not JSON");
    return withRecordings(std::move(words_), pending_, skimmer_.recordings(), *checked, whole);
}

CatalogueReading readSkimmedCatalogue(const SkimmedCatalogue& skimmed, const std::shared_ptr<const TextSource>& whole) {
    if (!skimmed.text || !whole || whole->text().size() != skimmed.wholeSize)
        return failure(Outcome::notJson, "no text");
    const auto checked = checkRecordings(skimmed.recordings, whole->text());
    if (!checked) return failure(Outcome::notJson, "not JSON");

    const std::string_view text = skimmed.text->text();
    dom::parser parser;
    dom::element root;
    if (parser.parse(text.data(), text.size(), false).get(root)) return failure(Outcome::notJson, "not JSON");
    dom::array array;
    if (root.get_array().get(array)) return failure(Outcome::wrongShape, "the root is not an array");
    for (dom::element element : array)
        if (!element.is_object()) return failure(Outcome::wrongShape, "an element of the array is not an object");

    std::vector<Word> words;
    words.reserve(array.size());
    std::vector<PendingRecording> pending;
    // Every recording the skimmer took out is the value of a recording key in an entry, so
    // they come back here one by one, in document order.
    std::size_t next = 0;
    for (dom::element element : array) {
        WordBuilder word;
        if (!convertEntry(element.get_object().value_unsafe(), words.size(), skimmed.recordings.size(), next, word,
                          pending))
            return failure(Outcome::notJson, "not JSON");
        words.push_back(word.build());
    }
    if (next != skimmed.recordings.size()) return failure(Outcome::notJson, "not JSON");
    return withRecordings(std::move(words), pending, skimmed.recordings, *checked, whole);
}

}  // namespace tessary
