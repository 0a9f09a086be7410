/*
 * Checks that a word's texts survive each form they are held in, and that damaged record bytes are
 * refused. The first test writes sets of texts as a JSON catalogue, reads it with readCatalogue,
 * encodes the words as an index and decodes that again, comparing every field at each stage. The
 * second lays out one record by hand and spoils it in several ways for soundWordRecordSize. Texts,
 * an array of optional strings indexed by Word::Field, is the expected value that the first test's
 * helpers share.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/CatalogueIndex.h"
#include "core/CatalogueParser.h"
#include "core/WordRecord.h"

using namespace tessary;

namespace {

using Texts = std::array<OptionalText, Word::kFieldCount>;

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Six characters and the closing NUL need seven bytes.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Absent fields are left out, while empty ones are written as "", which lets the reader tell the
// two apart.
std::string entryJson(const Texts& texts) {
    std::string out = "{";
    for (const auto& field : kWordFields)
        if (const OptionalText& text = texts[static_cast<std::size_t>(field.field)]) {
            // A length above 1 means that something already follows the brace, so a comma is due
            // even when the first fields are absent.
            if (out.size() > 1) out += ',';
            out += jsonString(std::string(field.catalogueKey)) + ":" + jsonString(*text);
        }
    return out + "}";
}

void expectTexts(const Word& word, const Texts& texts, const std::string& how) {
    for (const auto& field : kWordFields) {
        const OptionalText& expected = texts[static_cast<std::size_t>(field.field)];
        const TextView got = word.text(field.field);
        // An ASSERT leaves this function at once, so the texts are not dereferenced when just one
        // side has a value. It does not end the calling test.
        ASSERT_EQ(got.has_value(), expected.has_value()) << how << ", " << field.column;
        if (expected) {
            EXPECT_EQ(*got, *expected) << how << ", " << field.column;
        }
    }
}

Texts texts(std::initializer_list<std::pair<Word::Field, std::string>> given) {
    Texts all;
    for (const auto& [field, text] : given) all[static_cast<std::size_t>(field)] = text;
    return all;
}

// Every field comes back exactly as it went in, however the word is held: a record of its own,
// a catalogue read as it streams, and the on-device index of that catalogue. Absent and empty
// stay apart; non-ASCII, escapes, NUL bytes and texts whose lengths take several bytes stay
// whole.
TEST(WordRecord, EveryFieldRoundTripsExactlyHoweverTheWordIsHeld) {
    using F = Word::Field;
    // The values follow the numbering of Word::Field, and the loop reads one for each field, so a
    // new field needs a value at its place here.
    Texts full;
    const char* values[] = {"id-1",      "naïve",        "Ví dụ: \"quoted\" \\ back",
                            "(adj)",     "ngây thơ",     "lacking experience",
                            "순진한",    "世間知らずの", "天真的 🙂",
                            "/naɪˈiːv/", "/nɑːˈiːv/",    "QUJD",
                            "R/E="};
    for (std::size_t i = 0; i < Word::kFieldCount; ++i) full[i] = values[i];
    Texts empty;
    for (auto& text : empty) text = std::string();
    // Presence that changes from one field to the next shows up any shift between neighbouring
    // fields.
    Texts alternating;
    for (std::size_t i = 0; i < Word::kFieldCount; i += 2) alternating[i] = std::string();
    // The text with a NUL passes its length, 10, since a plain literal would end at the NUL. The
    // empty braces stand for a word with no field at all.
    const std::vector<Texts> cases = {
        full,
        empty,
        alternating,
        {},
        texts({{F::name, std::string(200, 'l')}, {F::eg, std::string(70000, 'e')}}),
        texts({{F::en, std::string("nul\0inside", 10)}, {F::cn, "\n\t\x01"}}),
        texts({{F::suk, "non-ASCII ä recording"}, {F::sus, "with an \"escape\""}}),
        texts({{F::sus, ""}, {F::name, "only a US recording, empty"}}),
    };
    std::string json = "[";
    for (const Texts& c : cases) json += (json.size() > 1 ? "," : "") + entryJson(c);
    json += "]";

    auto source = std::make_shared<const StringTextSource>(json);
    const CatalogueReading reading = readCatalogue(source);
    ASSERT_EQ(reading.outcome, CatalogueReading::Outcome::catalogue) << reading.problem;
    ASSERT_EQ(reading.words.size(), cases.size());
    // The index is encoded and decoded with the same key and the same source, because recordings
    // may be spans of the catalogue's text instead of copies.
    auto index = std::make_shared<const StringTextSource>(encodeCatalogueIndex(reading.words, *source, "key"));
    const auto indexed = decodeCatalogueIndex(index, "key", source);
    ASSERT_TRUE(indexed);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        WordBuilder builder;
        for (std::size_t f = 0; f < Word::kFieldCount; ++f) builder.set(static_cast<Word::Field>(f), cases[i][f]);
        expectTexts(builder.build(), cases[i], "built");
        expectTexts(reading.words[i], cases[i], "streamed");
        expectTexts(reading.words[i].withOwnTexts(), cases[i], "copied");
        expectTexts(indexed->at(i), cases[i], "indexed");
    }
    // Case 0 holds QUJD, whose bytes in the JSON are the text itself. Case 6 holds quotes that the
    // JSON escapes, so the source has no run of bytes equal to the text.
    EXPECT_TRUE(reading.words[0].textLiesIn(Word::Field::suk, source->text())) << "a plain recording stays a span";
    EXPECT_FALSE(reading.words[6].textLiesIn(Word::Field::sus, source->text()))
        << "an escaped recording is a text of its own";
}

// A record read from the disk is trusted only when every part of it is sound.
TEST(WordRecord, ASoundRecordIsMeasuredAndAnyFaultRefused) {
    RecordFields fields;
    fields[static_cast<std::size_t>(Word::Field::name)] = {RecordField::Kind::inside, "alpha", 0, 0};
    // The span's two numbers add up to 30, so a limit of 30 just admits it and the 29 used below
    // does not.
    fields[static_cast<std::size_t>(Word::Field::suk)] = {RecordField::Kind::span, {}, 10, 20};
    std::string good(wordRecordSize(fields), '\0');
    ASSERT_EQ(writeWordRecord(fields, good.data()), good.data() + good.size());
    // Bytes after the record are ignored and the size returned is the record's own.
    EXPECT_EQ(soundWordRecordSize(good + "trailing", 30, true), good.size());

    RecordFields spanInText;
    spanInText[static_cast<std::size_t>(Word::Field::name)] = {RecordField::Kind::span, {}, 0, 1};
    std::string misplacedSpan(wordRecordSize(spanInText), '\0');
    writeWordRecord(spanInText, misplacedSpan.data());

    // The header is four bytes: two for the fields present, low byte first, then two for those
    // held as spans. Thirteen fields use bits 0 to 12, which leaves bit 14 without a field.
    std::string unknownBit = good;
    unknownBit[1] = static_cast<char>(unknownBit[1] | 0x40);  // bit 14: no field of that number
    std::string spanOfAbsent = good;
    spanOfAbsent[2] = static_cast<char>(spanOfAbsent[2] | 0x01);  // span bit of the absent id
    // The header stays sound, so the fault lies in the first length: eleven bytes that each have
    // the top bit set.
    std::string overlong = good.substr(0, 4) + std::string(11, '\x80');
    const struct {
        const char* name;
        std::string bytes;
        std::uint64_t spanLimit;
    } faults[] = {
        {"cut in the header", good.substr(0, 3), 30},
        {"cut in the texts", good.substr(0, good.size() - 1), 30},
        {"a span past the source", good, 29},
        {"a bit of no field", unknownBit, 30},
        {"a span bit of an absent field", spanOfAbsent, 30},
        {"a span in a text field", misplacedSpan, 30},
        {"a length of eleven bytes", overlong, 30},
    };
    for (const auto& fault : faults)
        EXPECT_FALSE(soundWordRecordSize(fault.bytes, fault.spanLimit, true)) << fault.name;
    // The bytes and the limit are those of the fault above; only the last argument differs, and it
    // decides whether a field such as name may be a span.
    EXPECT_TRUE(soundWordRecordSize(misplacedSpan, 30, false)) << "allowed where texts may be spans";
}

}  // namespace
