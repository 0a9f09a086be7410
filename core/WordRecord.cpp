/*
 * Packs a word's fields into one run of bytes and reads them back in place. The functions that
 * size, write, read and check a record all walk the fields in the same order, lengths before
 * texts, so a change to the layout must be made in each of them. wordRecordSize gives the room
 * that writeWordRecord fills. readWordRecord and wordRecordText follow the lengths without bounds
 * checks, so bytes from elsewhere must pass soundWordRecordSize first.
 */
#include "core/WordRecord.h"

#include <cstring>

namespace tessary {

namespace {

// Leaves the low 16 bits for the present bits; a seventeenth field would run into the span bits.
constexpr std::uint32_t kSpanShift = 16;
constexpr std::uint32_t kFieldMask = (1u << Word::kFieldCount) - 1;
constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kLongestVarint = 10;

std::size_t varintSize(std::uint64_t value) {
    std::size_t n = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++n;
    }
    return n;
}

// Seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes 0xAC
// 0x02.
char* putVarint(std::uint64_t value, char* out) {
    while (value >= 0x80) {
        *out++ = static_cast<char>(static_cast<std::uint8_t>(value) | 0x80);
        value >>= 7;
    }
    *out++ = static_cast<char>(value);
    return out;
}

// A varint from a sound record.
std::uint64_t getVarint(const char*& in) {
    std::uint64_t value = 0;
    // Ends only at a byte below 0x80; nothing here stops it at the end of the record.
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<std::uint8_t>(*in++);
        value |= std::uint64_t(byte & 0x7f) << shift;
        if (byte < 0x80) return value;
    }
}

// A varint from bytes not yet trusted: within [at, end), at most ten bytes, no overflow.
bool checkedVarint(const char*& at, const char* end, std::uint64_t& value) {
    value = 0;
    for (std::size_t i = 0; i < kLongestVarint; ++i) {
        if (at == end) return false;
        const auto byte = static_cast<std::uint8_t>(*at++);
        // Nine bytes carry 63 bits, so the tenth has room for one more: above 1 it would overflow
        // 64 bits or ask for an eleventh byte.
        if (i == kLongestVarint - 1 && byte > 1) return false;
        value |= std::uint64_t(byte & 0x7f) << (7 * i);
        if (byte < 0x80) return true;
    }
    return false;
}

// Built byte by byte, so the value is the same on any byte order and the record needs no
// alignment.
std::uint32_t header(const char* record) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < kHeaderSize; ++i)
        value |= std::uint32_t(static_cast<std::uint8_t>(record[i])) << (8 * i);
    return value;
}

}  // namespace

// A record with just the inside text "cat" takes 4 + 1 + 3 = 8 bytes. An empty inside text still
// takes its length byte.
std::size_t wordRecordSize(const RecordFields& fields) {
    std::size_t size = kHeaderSize;
    for (const RecordField& field : fields) {
        if (field.kind == RecordField::Kind::inside)
            size += varintSize(field.text.size()) + field.text.size();
        else if (field.kind == RecordField::Kind::span)
            size += varintSize(field.offset) + varintSize(field.length);
    }
    return size;
}

char* writeWordRecord(const RecordFields& fields, char* out) {
    std::uint32_t bits = 0;
    for (std::size_t f = 0; f < Word::kFieldCount; ++f) {
        if (fields[f].kind == RecordField::Kind::absent) continue;
        // An empty text sets its bit too, so it reads back as empty rather than absent. Field 0
        // inside and field 2 as a span give 0x40005.
        bits |= 1u << f;
        if (fields[f].kind == RecordField::Kind::span) bits |= 1u << (kSpanShift + f);
    }
    for (std::size_t i = 0; i < kHeaderSize; ++i) *out++ = static_cast<char>(bits >> (8 * i));
    for (const RecordField& field : fields) {
        if (field.kind == RecordField::Kind::inside) {
            out = putVarint(field.text.size(), out);
        } else if (field.kind == RecordField::Kind::span) {
            out = putVarint(field.offset, out);
            out = putVarint(field.length, out);
        }
    }
    // The texts need a pass of their own, since readers look for them after the last length. Empty
    // ones are skipped because their data pointer may be null, which memcpy must not be given.
    for (const RecordField& field : fields)
        if (field.kind == RecordField::Kind::inside && !field.text.empty()) {
            std::memcpy(out, field.text.data(), field.text.size());
            out += field.text.size();
        }
    return out;
}

RecordFields readWordRecord(const char* record) {
    const std::uint32_t bits = header(record);
    RecordFields fields;
    const char* in = record + kHeaderSize;
    for (std::size_t f = 0; f < Word::kFieldCount; ++f) {
        if (!(bits & (1u << f))) continue;
        if (bits & (1u << (kSpanShift + f))) {
            fields[f].kind = RecordField::Kind::span;
            fields[f].offset = getVarint(in);
            fields[f].length = getVarint(in);
        } else {
            fields[f].kind = RecordField::Kind::inside;
            fields[f].length = getVarint(in);
        }
    }
    // Only now does `in` stand at the first text, past the last length.
    for (RecordField& field : fields)
        if (field.kind == RecordField::Kind::inside) {
            field.text = std::string_view(in, static_cast<std::size_t>(field.length));
            in += field.length;
        }
    return fields;
}

TextView wordRecordText(const char* record, const char* base, Word::Field field) {
    const std::uint32_t bits = header(record);
    const auto wanted = static_cast<std::size_t>(field);
    if (!(bits & (1u << wanted))) return std::nullopt;
    const char* in = record + kHeaderSize;
    std::size_t before = 0;  // inside texts ahead of the wanted one
    std::uint64_t offset = 0, length = 0;
    bool span = false;
    // Runs on past the wanted field, since the texts start only after the last length. With inside
    // lengths 3 and 5, the second text is found at in + 3.
    for (std::size_t f = 0; f < Word::kFieldCount; ++f) {
        if (!(bits & (1u << f))) continue;
        const bool isSpan = bits & (1u << (kSpanShift + f));
        if (isSpan) {
            const std::uint64_t o = getVarint(in);
            const std::uint64_t l = getVarint(in);
            if (f == wanted) {
                offset = o;
                length = l;
                span = true;
            }
        } else {
            const std::uint64_t l = getVarint(in);
            if (f < wanted) before += l;
            if (f == wanted) length = l;
        }
    }
    if (span) {
        // Counted in addresses, so that a null base gives the address itself.
        const auto at = reinterpret_cast<std::uintptr_t>(base) + static_cast<std::uintptr_t>(offset);
        return std::string_view(reinterpret_cast<const char*>(at), static_cast<std::size_t>(length));
    }
    return std::string_view(in + before, static_cast<std::size_t>(length));
}

std::optional<std::size_t> soundWordRecordSize(std::string_view bytes, std::uint64_t spanLimit,
                                               bool spansOnlyForRecordings) {
    if (bytes.size() < kHeaderSize) return std::nullopt;
    const std::uint32_t bits = header(bytes.data());
    const std::uint32_t present = bits & kFieldMask;
    const std::uint32_t spans = bits >> kSpanShift;
    // Refuses bits that belong to no field, and a span bit whose field isn't present.
    if ((bits & ~(kFieldMask | (kFieldMask << kSpanShift))) || (spans & ~present)) return std::nullopt;
    const char* at = bytes.data() + kHeaderSize;
    const char* const end = bytes.data() + bytes.size();
    std::uint64_t inside = 0;
    for (std::size_t f = 0; f < Word::kFieldCount; ++f) {
        if (!(present & (1u << f))) continue;
        std::uint64_t offset = 0, length = 0;
        if (spans & (1u << f)) {
            if (spansOnlyForRecordings && !isRecording(static_cast<Word::Field>(f))) return std::nullopt;
            if (!checkedVarint(at, end, offset) || !checkedVarint(at, end, length)) return std::nullopt;
            // Compared without adding, as offset + length could wrap. With a limit of 100 and an
            // offset of 90, a length of 10 passes and 11 doesn't.
            if (offset > spanLimit || length > spanLimit - offset) return std::nullopt;
        } else {
            if (!checkedVarint(at, end, length)) return std::nullopt;
            // Bounding each length by the input keeps the sum in `inside` from wrapping round to a
            // small number.
            if (length > bytes.size()) return std::nullopt;
            inside += length;
        }
    }
    const auto header = static_cast<std::uint64_t>(at - bytes.data());
    if (inside > bytes.size() - header) return std::nullopt;
    // Bytes after the record are allowed; the size tells where they begin.
    return static_cast<std::size_t>(header + inside);
}

}  // namespace tessary
