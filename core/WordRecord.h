#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/Word.h"

namespace tessary {

// A word's thirteen texts in one run of bytes, so that a catalogue holds each word as a few
// bytes beside its texts instead of a string per field:
//
//   header  4 bytes, little-endian: bit f says field f is present, bit 16 + f that its text
//           lies outside the record (a span) rather than inside it
//   then, for each present field in field order, a varint length (inside), or a varint
//   offset and a varint length (a span)
//   then the texts held inside, one after the other, in field order
//
// A span's offset counts from a base the reader gives (the catalogue's text, for its
// recordings), or is an address when that base is null.
struct RecordField {
    enum class Kind : std::uint8_t { absent, inside, span };
    Kind kind = Kind::absent;
    std::string_view text;     // inside: the text to copy in
    std::uint64_t offset = 0;  // span: where it starts from the base
    std::uint64_t length = 0;  // span: its length
};
using RecordFields = std::array<RecordField, Word::kFieldCount>;

// The bytes the record of `fields` takes.
std::size_t wordRecordSize(const RecordFields& fields);
// Writes the record of `fields` at `out`, which has wordRecordSize(fields) bytes; returns the
// end of what was written.
char* writeWordRecord(const RecordFields& fields, char* out);

// The fields of a sound record as they stand: inside texts as views into it, spans as their
// offsets.
RecordFields readWordRecord(const char* record);

// The text of `field` in a sound record; spans count from `base`.
TextView wordRecordText(const char* record, const char* base, Word::Field field);

// The length of the record at the start of `bytes` when it is sound: within `bytes`, each
// span within the first spanLimit bytes from its base, spans only for recordings when
// `spansOnlyForRecordings`.
// nullopt for anything else.
std::optional<std::size_t> soundWordRecordSize(std::string_view bytes, std::uint64_t spanLimit,
                                               bool spansOnlyForRecordings);

}  // namespace tessary
