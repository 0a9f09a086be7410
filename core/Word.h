#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary {

// A text as a word is built from: absent, or a string of its own. The empty string is a value
// of its own, distinct from an absent field.
using OptionalText = std::optional<std::string>;
// A word's text as it is read: absent, or a view that lives as long as any copy of the word.
using TextView = std::optional<std::string_view>;

// A copy of a word's text that outlives the word.
inline OptionalText ownedText(TextView text) {
    return text ? OptionalText(std::string(*text)) : std::nullopt;
}

// One vocabulary record: thirteen optional texts. Nothing is trimmed or normalised on the way
// in.
//
// A word's texts are never changed in place (a setter gives the word a new record), so they
// need not be its own: a word is a handle on a compact record of its texts (WordRecord.h) kept
// alive by a shared block: a record of its own, or a catalogue's records, whose recordings
// stay in the catalogue's text. Copying a word copies a shared pointer and two addresses; a
// catalogue of a million words costs a few dozen bytes a word beside its texts.
class Word {
public:
    // The fields in their order; the catalogue and the store walk them through kWordFields.
    enum class Field : std::uint8_t { id, name, eg, type, vi, en, kr, jp, cn, puk, pus, suk, sus };
    static constexpr std::size_t kFieldCount = 13;

    Word() = default;
    Word(const Word&) = default;
    Word& operator=(const Word&) = default;
    // A word moved from is left with every field absent: its views must not outlive the block
    // that went with the move.
    Word(Word&& other) noexcept;
    Word& operator=(Word&& other) noexcept;
    // A word holding a copy of its own of the thirteen texts, in field order.
    Word(OptionalText id, OptionalText name, OptionalText eg, OptionalText type, OptionalText vi, OptionalText en,
         OptionalText kr, OptionalText jp, OptionalText cn, OptionalText puk, OptionalText pus, OptionalText suk,
         OptionalText sus);
    // A word whose present texts all lie in memory that `keep` holds alive.
    static Word pointingInto(std::shared_ptr<const void> keep, const std::array<TextView, kFieldCount>& texts);
    // A word read from a sound record (WordRecord.h) that `keep` holds alive, with its spans
    // counted from `base`.
    static Word fromRecord(std::shared_ptr<const void> keep, const char* record, const char* base);

    static constexpr std::string_view primaryKey() { return "id"; }

    // Views into the word's block: read them from a word that outlives them, never from a
    // temporary (which the deleted overloads refuse).
    TextView text(Field field) const&;
    TextView text(Field field) const&& = delete;
    TextView id() const& { return text(Field::id); }      // catalogue identifier; the store's primary key
    TextView name() const& { return text(Field::name); }  // the English word
    TextView eg() const& { return text(Field::eg); }      // example sentence
    TextView type() const& { return text(Field::type); }  // "n", "v", "adj", "adv", plain or in parentheses
    TextView vi() const& { return text(Field::vi); }      // Vietnamese meaning
    TextView en() const& { return text(Field::en); }      // English meaning
    TextView kr() const& { return text(Field::kr); }      // Korean meaning
    TextView jp() const& { return text(Field::jp); }      // Japanese meaning
    TextView cn() const& { return text(Field::cn); }      // Chinese meaning
    TextView puk() const& { return text(Field::puk); }    // UK phonetic spelling, slashes included
    TextView pus() const& { return text(Field::pus); }    // US phonetic spelling
    TextView suk() const& { return text(Field::suk); }    // UK recording: MP3 as base64 text
    TextView sus() const& { return text(Field::sus); }    // US recording: MP3 as base64 text

    TextView id() const&& = delete;
    TextView name() const&& = delete;
    TextView eg() const&& = delete;
    TextView type() const&& = delete;
    TextView vi() const&& = delete;
    TextView en() const&& = delete;
    TextView kr() const&& = delete;
    TextView jp() const&& = delete;
    TextView cn() const&& = delete;
    TextView puk() const&& = delete;
    TextView pus() const&& = delete;
    TextView suk() const&& = delete;
    TextView sus() const&& = delete;

    // Each field is writable, for whoever fills a record one field at a time (tools, tests).
    // The word gets a block of its own for the new text; the rest stay where they are.
    void set(Field field, OptionalText text);
    void setId(OptionalText text) { set(Field::id, std::move(text)); }
    void setName(OptionalText text) { set(Field::name, std::move(text)); }
    void setEg(OptionalText text) { set(Field::eg, std::move(text)); }
    void setType(OptionalText text) { set(Field::type, std::move(text)); }
    void setVi(OptionalText text) { set(Field::vi, std::move(text)); }
    void setEn(OptionalText text) { set(Field::en, std::move(text)); }
    void setKr(OptionalText text) { set(Field::kr, std::move(text)); }
    void setJp(OptionalText text) { set(Field::jp, std::move(text)); }
    void setCn(OptionalText text) { set(Field::cn, std::move(text)); }
    void setPuk(OptionalText text) { set(Field::puk, std::move(text)); }
    void setPus(OptionalText text) { set(Field::pus, std::move(text)); }
    void setSuk(OptionalText text) { set(Field::suk, std::move(text)); }
    void setSus(OptionalText text) { set(Field::sus, std::move(text)); }

    // The meaning for a language code: "CN", "VN", "JP", "KR"; any other code (exact,
    // case-sensitive) reads the English meaning.
    TextView meaning(std::string_view languageCode) const&;
    // The field meaning() reads for a language code.
    static Field meaningField(std::string_view languageCode);
    TextView meaning(std::string_view languageCode) const&& = delete;

    // The same word holding a copy of its own texts, tied to no catalogue: what the store
    // keeps, so that a saved word does not hold a catalogue's file open.
    Word withOwnTexts() const;

    // Whether this word's text for `field` lies inside `memory` (a recording still in its
    // catalogue's text, say).
    bool textLiesIn(Field field, std::string_view memory) const;

    // What holds this word's texts alive; null when it holds none.
    const std::shared_ptr<const void>& keep() const { return keep_; }

    // Compares the thirteen texts, wherever each is held.
    bool operator==(const Word& other) const;

private:
    std::shared_ptr<const void> keep_;
    const char* record_ = nullptr;  // null: every field absent
    const char* base_ = nullptr;    // where the record's spans count from; null: they are addresses

    friend class WordBuilder;
};

// Gathers a word's texts one field at a time, then builds it with one record of its own: texts
// given as strings are copied into it, texts given as views stay where they are and whatever
// holds them is kept alive.
class WordBuilder {
public:
    WordBuilder() = default;
    // Starts from `word`'s texts, left where they are.
    explicit WordBuilder(const Word& word);

    void set(Word::Field field, OptionalText text);
    void point(Word::Field field, std::string_view text, std::shared_ptr<const void> keep);
    void clear(Word::Field field) { set(field, std::nullopt); }

    Word build() const;

private:
    std::array<OptionalText, Word::kFieldCount> own_{};
    std::array<TextView, Word::kFieldCount> views_{};
    std::vector<std::shared_ptr<const void>> keeps_;
};

// The catalogue's key for each field, in field order. The store and the catalogue reader
// both walk this table so the two can never disagree on the field list.
struct WordField {
    std::string_view catalogueKey;
    std::string_view column;  // the field's own name
    Word::Field field;
};
inline constexpr WordField kWordFields[Word::kFieldCount] = {
    {"id", "id", Word::Field::id},
    {"word", "name", Word::Field::name},
    {"eg", "eg", Word::Field::eg},
    {"type", "type", Word::Field::type},
    {"vietnamese_mean", "vi", Word::Field::vi},
    {"english_mean", "en", Word::Field::en},
    {"korean_mean", "kr", Word::Field::kr},
    {"japanese_mean", "jp", Word::Field::jp},
    {"chinese_mean", "cn", Word::Field::cn},
    {"uk_pronun", "puk", Word::Field::puk},
    {"us_pronun", "pus", Word::Field::pus},
    {"uk_voice_b64", "suk", Word::Field::suk},
    {"us_voice_b64", "sus", Word::Field::sus},
};

// The field a catalogue key fills, or nullopt for a key the record does not know.
std::optional<Word::Field> fieldForCatalogueKey(std::string_view key);

inline bool isRecording(Word::Field field) {
    return field == Word::Field::suk || field == Word::Field::sus;
}

}  // namespace tessary
