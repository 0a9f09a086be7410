#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/TextSource.h"

namespace tessary {

using OptionalText = std::optional<std::string>;

// One vocabulary record: thirteen optional texts. The empty string is a value of its own,
// distinct from an absent field. Nothing is trimmed or normalised on the way in.
struct Word {
    OptionalText id;    // catalogue identifier; the store's primary key
    OptionalText name;  // the English word
    OptionalText eg;    // example sentence
    OptionalText type;  // "n", "v", "adj", "adv", plain or in parentheses
    OptionalText vi;    // Vietnamese meaning
    OptionalText en;    // English meaning
    OptionalText kr;    // Korean meaning
    OptionalText jp;    // Japanese meaning
    OptionalText cn;    // Chinese meaning
    OptionalText puk;   // UK phonetic spelling, slashes included
    OptionalText pus;   // US phonetic spelling
    OptionalText suk;   // UK recording: MP3 as base64 text
    OptionalText sus;   // US recording: MP3 as base64 text

    // A catalogue's words leave their recordings in the catalogue's text and point at them
    // here instead of copying them into suk and sus; only a played or stored recording is read.
    // A recording is held one way or the other, never both.
    std::optional<RecordingSpan> sukAt;
    std::optional<RecordingSpan> susAt;

    Word() = default;
    Word(OptionalText id, OptionalText name, OptionalText eg, OptionalText type, OptionalText vi, OptionalText en,
         OptionalText kr, OptionalText jp, OptionalText cn, OptionalText puk, OptionalText pus, OptionalText suk,
         OptionalText sus);

    static constexpr std::string_view primaryKey() { return "id"; }

    // The meaning for a language code: "CN", "VN", "JP", "KR"; any other code (exact,
    // case-sensitive) reads the English meaning.
    const OptionalText& meaning(std::string_view languageCode) const;

    // The UK and US recordings' base64 text wherever it is held; nullopt when absent.
    std::optional<std::string_view> ukRecording() const;
    std::optional<std::string_view> usRecording() const;

    // The same word with its recordings held as texts in suk and sus (what the store keeps).
    Word withRecordingTexts() const;

    // Compares the thirteen texts; a recording compares by its text, wherever it is held.
    bool operator==(const Word& other) const;
};

// The catalogue's key for each field, in field order. The store and the catalogue reader
// both walk this table so the two can never disagree on the field list.
struct WordField {
    std::string_view catalogueKey;
    std::string_view column;  // the field's own name
    OptionalText Word::*member;
};
inline constexpr WordField kWordFields[13] = {
    {"id", "id", &Word::id},
    {"word", "name", &Word::name},
    {"eg", "eg", &Word::eg},
    {"type", "type", &Word::type},
    {"vietnamese_mean", "vi", &Word::vi},
    {"english_mean", "en", &Word::en},
    {"korean_mean", "kr", &Word::kr},
    {"japanese_mean", "jp", &Word::jp},
    {"chinese_mean", "cn", &Word::cn},
    {"uk_pronun", "puk", &Word::puk},
    {"us_pronun", "pus", &Word::pus},
    {"uk_voice_b64", "suk", &Word::suk},
    {"us_voice_b64", "sus", &Word::sus},
};

// The field a catalogue key fills, or null for a key the record does not know.
OptionalText Word::*fieldForCatalogueKey(std::string_view key);

}  // namespace tessary
