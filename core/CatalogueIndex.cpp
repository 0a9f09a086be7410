#include "core/CatalogueIndex.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/WordRecord.h"

namespace tessary {

namespace {

// Version 3 holds each word as its compact record (WordRecord.h); an index of an earlier
// version is refused and made again.
constexpr std::string_view kMagic = "tessary catalogue index 3\n";

std::uint64_t checksum(std::string_view bytes) {
    // FNV-1a over 8-byte words, in four lanes that take every fourth word, so that each
    // multiplication need not wait for the one before (a launch checksums the whole index):
    // enough to catch a damaged or cut-short file, and fast.
    constexpr std::uint64_t kBasis = 0xcbf29ce484222325ULL;
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t lanes[4] = {kBasis, kBasis ^ 1, kBasis ^ 2, kBasis ^ 3};
    const char* data = bytes.data();
    std::size_t i = 0;
    for (; i + 32 <= bytes.size(); i += 32) {
        for (int lane = 0; lane < 4; ++lane) {
            std::uint64_t word;
            std::memcpy(&word, data + i + 8 * lane, 8);
            lanes[lane] = (lanes[lane] ^ word) * kPrime;
        }
    }
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        lanes[0] = (lanes[0] ^ word) * kPrime;
    }
    for (; i < bytes.size(); ++i) lanes[0] = (lanes[0] ^ static_cast<unsigned char>(data[i])) * kPrime;
    std::uint64_t hash = kBasis;
    for (std::uint64_t lane : lanes) hash = (hash ^ lane) * kPrime;
    return hash;
}

void putNumber(std::string& out, std::uint64_t value) {
    char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
    out.append(bytes, 8);
}

void putText(std::string& out, std::string_view text) {
    putNumber(out, text.size());
    out.append(text);
}

class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}
    bool number(std::uint64_t& value) {
        if (rest_.size() < 8) return false;
        // Little-endian on the disk: one load here, where assembling it a byte at a time was
        // most of the reading of an index.
        std::memcpy(&value, rest_.data(), 8);
        if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap64(value);
        rest_.remove_prefix(8);
        return true;
    }
    // The sound record at the front, taken off; nullptr when it is not one.
    const char* record(std::uint64_t sourceSize) {
        const auto size = soundWordRecordSize(rest_, sourceSize, true);
        if (!size) return nullptr;
        const char* at = rest_.data();
        rest_.remove_prefix(*size);
        return at;
    }
    std::size_t left() const { return rest_.size(); }
    bool text(std::string_view& value) {
        std::uint64_t size;
        if (!number(size) || size > rest_.size()) return false;
        value = rest_.substr(0, size);
        rest_.remove_prefix(size);
        return true;
    }
    bool atEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

}  // namespace

namespace {

// A word's fields as the index holds them: its texts inside its record, and a recording
// still in the catalogue's text as a span of it.
RecordFields indexFields(const Word& word, const TextSource& source) {
    const std::string_view all = source.text();
    RecordFields fields;
    for (const auto& field : kWordFields) {
        const TextView text = word.text(field.field);
        RecordField& into = fields[static_cast<std::size_t>(field.field)];
        if (!text) continue;
        if (isRecording(field.field) && word.textLiesIn(field.field, all)) {
            into.kind = RecordField::Kind::span;
            into.offset = static_cast<std::uint64_t>(text->data() - all.data());
            into.length = text->size();
        } else {
            into.kind = RecordField::Kind::inside;
            into.text = *text;
        }
    }
    return fields;
}

// What the words of an index point into: the index for their texts, the source for their
// recordings.
struct IndexedTexts {
    std::shared_ptr<const TextSource> index;
    std::shared_ptr<const TextSource> source;
};

}  // namespace

std::string encodeCatalogueIndex(const std::vector<Word>& words, const TextSource& source, std::string_view key) {
    // Sized first and written once: growing a string of megabytes by doubling touches
    // several times its size in fresh pages.
    std::size_t size = kMagic.size() + 8 + 8 + key.size() + 8 + 8;
    for (const Word& word : words) size += wordRecordSize(indexFields(word, source));
    std::string out;
    out.reserve(size);
    out += kMagic;
    putNumber(out, 0);  // the checksum, once the body is written
    const std::size_t bodyAt = out.size();
    putText(out, key);
    putNumber(out, source.text().size());
    putNumber(out, words.size());
    const std::size_t recordsAt = out.size();
    out.resize(size);
    char* at = out.data() + recordsAt;
    for (const Word& word : words) at = writeWordRecord(indexFields(word, source), at);
    const std::uint64_t sum = checksum(std::string_view(out).substr(bodyAt));
    for (int i = 0; i < 8; ++i) out[kMagic.size() + i] = static_cast<char>(sum >> (8 * i));
    return out;
}

std::optional<std::vector<Word>> decodeCatalogueIndex(const std::shared_ptr<const TextSource>& indexText,
                                                      std::string_view key,
                                                      const std::shared_ptr<const TextSource>& source) {
    if (!source || !indexText) return std::nullopt;
    const std::string_view index = indexText->text();
    if (index.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    Reader header(index.substr(kMagic.size()));
    std::uint64_t sum;
    if (!header.number(sum)) return std::nullopt;
    const std::string_view body = index.substr(kMagic.size() + 8);
    if (checksum(body) != sum) return std::nullopt;

    Reader in(body);
    std::string_view storedKey;
    std::uint64_t sourceSize, count;
    const std::string_view all = source->text();
    const std::size_t size = all.size();
    if (!in.text(storedKey) || storedKey != key || !in.number(sourceSize) || sourceSize != size || !in.number(count))
        return std::nullopt;
    if (count > in.left() / 4) return std::nullopt;  // a record takes at least its header
    // The words point into the index and the source rather than copying from them: no
    // allocation a word, and the texts' pages are the page cache's.
    const auto keep = std::make_shared<const IndexedTexts>(IndexedTexts{indexText, source});
    std::vector<Word> words;
    words.reserve(count);
    for (std::uint64_t n = 0; n < count; ++n) {
        const char* record = in.record(size);
        if (!record) return std::nullopt;
        words.push_back(Word::fromRecord(keep, record, all.data()));
    }
    if (!in.atEnd()) return std::nullopt;
    return words;
}

}  // namespace tessary
