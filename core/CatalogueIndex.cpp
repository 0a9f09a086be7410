#include "core/CatalogueIndex.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace tessary {

namespace {

// Version 2 changed only the checksum; an index of version 1 is refused and made again.
constexpr std::string_view kMagic = "tessary catalogue index 2\n";

enum : std::uint8_t { kAbsent = 0, kText = 1, kSpan = 2 };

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
    bool byte(std::uint8_t& value) {
        if (rest_.empty()) return false;
        value = static_cast<std::uint8_t>(rest_[0]);
        rest_.remove_prefix(1);
        return true;
    }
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

// Each field of a word as the index holds it: absent, a text, or a span of the source (a
// recording still in the catalogue's text).
template <typename Visit>
void visitFields(const Word& word, const TextSource& source, Visit&& visit) {
    const std::string_view all = source.text();
    for (const auto& field : kWordFields) {
        const TextView text = word.text(field.field);
        if (!text)
            visit(kAbsent, std::string_view{}, 0, 0);
        else if (isRecording(field.field) && word.textLiesIn(field.field, all))
            visit(kSpan, std::string_view{}, static_cast<std::size_t>(text->data() - all.data()), text->size());
        else
            visit(kText, *text, 0, 0);
    }
}

// What the words of an index point into: the index for their texts, the source for their
// recordings.
struct IndexedTexts {
    std::shared_ptr<const TextSource> index;
    std::shared_ptr<const TextSource> source;
};

}  // namespace

std::string encodeCatalogueIndex(const std::vector<Word>& words, const TextSource& source, std::string_view key,
                                 const FreshMemoryHook& prepareMemory) {
    // Sized first and written once: growing a string of megabytes by doubling touches
    // several times its size in fresh pages.
    std::size_t size = kMagic.size() + 8 + 8 + key.size() + 8 + 8;
    for (const Word& word : words)
        visitFields(word, source, [&](std::uint8_t kind, std::string_view text, std::size_t, std::size_t) {
            size += 1 + (kind == kSpan ? 16 : kind == kText ? 8 + text.size() : 0);
        });
    std::string out;
    out.reserve(size);
    if (prepareMemory) prepareMemory(out.data(), size);
    out += kMagic;
    putNumber(out, 0);  // the checksum, once the body is written
    const std::size_t bodyAt = out.size();
    putText(out, key);
    putNumber(out, source.text().size());
    putNumber(out, words.size());
    for (const Word& word : words)
        visitFields(word, source,
                    [&](std::uint8_t kind, std::string_view text, std::size_t offset, std::size_t length) {
                        out.push_back(static_cast<char>(kind));
                        if (kind == kSpan) {
                            putNumber(out, offset);
                            putNumber(out, length);
                        } else if (kind == kText) {
                            putText(out, text);
                        }
                    });
    const std::uint64_t sum = checksum(std::string_view(out).substr(bodyAt));
    for (int i = 0; i < 8; ++i) out[kMagic.size() + i] = static_cast<char>(sum >> (8 * i));
    return out;
}

std::optional<std::vector<Word>> decodeCatalogueIndex(const std::shared_ptr<const TextSource>& indexText,
                                                      std::string_view key,
                                                      const std::shared_ptr<const TextSource>& source,
                                                      const FreshMemoryHook& prepareMemory) {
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
    if (count > body.size()) return std::nullopt;  // each word takes at least a byte a field
    // The words point into the index and the source rather than copying from them: no
    // allocation a word, and the texts' pages are the page cache's.
    const auto keep = std::make_shared<const IndexedTexts>(IndexedTexts{indexText, source});
    std::vector<Word> words;
    words.reserve(count);
    if (prepareMemory && count > 0) prepareMemory(words.data(), count * sizeof(Word));
    std::array<TextView, Word::kFieldCount> texts;
    for (std::uint64_t n = 0; n < count; ++n) {
        for (std::size_t f = 0; f < Word::kFieldCount; ++f) {
            std::uint8_t kind;
            if (!in.byte(kind)) return std::nullopt;
            texts[f].reset();
            if (kind == kAbsent) continue;
            if (kind == kText) {
                std::string_view text;
                if (!in.text(text)) return std::nullopt;
                texts[f] = text;
            } else if (kind == kSpan && isRecording(static_cast<Word::Field>(f))) {
                std::uint64_t offset, length;
                if (!in.number(offset) || !in.number(length) || offset > size || length > size - offset)
                    return std::nullopt;
                texts[f] = all.substr(offset, length);
            } else {
                return std::nullopt;
            }
        }
        words.push_back(Word::pointingInto(keep, texts));
    }
    if (!in.atEnd()) return std::nullopt;
    return words;
}

}  // namespace tessary
