/*
 * Checks which JSON texts count as a catalogue and what the words read from them hold. Some tests
 * go through DataSnapshot, which gives no words unless the text is an array made up of objects.
 * The recording tests call readCatalogue on a shared source, to see whether a value points into
 * the text or is held apart from it. Others cover how long texts live, how a refused text is
 * reported, and which catalogues may replace another.
 */
#include <gtest/gtest.h>

#include "core/CatalogueParser.h"
#include "core/CloudDatabase.h"

namespace tessary {
namespace {

// The snapshot is a temporary that ends with the statement, so the words handed back must keep
// their texts alive by themselves.
std::optional<std::vector<Word>> parse(std::string_view json) {
    return DataSnapshot::fromText(json).words();
}

TEST(Catalogue, ArrayOfObjectsKeepsOrderAndEveryElement) {
    auto words = parse(R"([{"id":"a","word":"one"}, {}, {"id":1,"word":"three","extra":[1,2]}])");
    ASSERT_TRUE(words);
    ASSERT_EQ(words->size(), 3u);
    EXPECT_EQ((*words)[0].name(), "one");
    // An object with no fields still takes its place and equals a default word, so positions in
    // the result match those in the array.
    EXPECT_EQ((*words)[1], Word{});
    // A number is not turned into the text "1": the id counts as absent, while the rest of the
    // entry, with its unknown extra key, is still read.
    EXPECT_FALSE((*words)[2].id());
    EXPECT_EQ((*words)[2].name(), "three");
    // An empty array is a catalogue without words, not a refusal, so the result can be
    // dereferenced.
    EXPECT_EQ(parse("[]")->size(), 0u);
    EXPECT_EQ(parse(" \n[ ]\n ")->size(), 0u);
}

TEST(Catalogue, AnyOtherShapeGivesNoWordsAtAll) {
    // One element that is not an object refuses the whole array, whether it comes before or after
    // a good one. The last rows are an array cut short, one bracket too many, and a raw control
    // character, which JSON does not allow inside a string.
    const char* cases[] = {
        R"({"a":{"word":"x"}})",
        R"([{"word":"x"},null])",
        R"([null,{"word":"x"}])",
        R"([1])",
        R"("x")",
        "null",
        "true",
        "",
        "   ",
        R"([{"word":"x"})",
        R"([{"word":"x"}]])",
        "[{\"word\":\"x\x01\"}]",
    };
    for (const char* json : cases) EXPECT_FALSE(parse(json)) << json;
}

TEST(Catalogue, SnapshotOwnsItsStrings) {
    std::string text = R"([{"word":"kept"}])";
    auto snapshot = DataSnapshot::fromText(text);
    text.assign(text.size(), 'x');  // the snapshot must not point into the caller's text
    auto words = snapshot.words();
    ASSERT_TRUE(words);
    EXPECT_EQ(words->at(0).name(), "kept");
}

}  // namespace
}  // namespace tessary

namespace tessary {
namespace {

TEST(CatalogueRecordings, StayInTheTextUnlessTheyNeedUnescaping) {
    struct Case {
        const char* json;
        std::optional<std::string> uk;  // what the word gives as its UK recording
        bool heldInText;                // pointed at rather than copied
    };
    const Case cases[] = {
        {R"([{"uk_voice_b64":"QUJD"}])", "QUJD", true},
        {R"([{"uk_voice_b64" :  "QUJD"  }])", "QUJD", true},
        {R"([{"uk_voice_b64":""}])", "", true},
        {R"([{"uk_voice_b64":"QU\/D"}])", "QU/D", false},                        // escaped: unescaped into suk
        {R"([{"uk_voice_b64":"QUJD","uk_voice_b64":7}])", std::nullopt, false},  // the last key wins
        {R"([{"uk_voice_b64":5,"uk_voice_b64":"RA=="}])", "RA==", true},
        {R"([{"uk_voice_b64":null}])", std::nullopt, false},
        {R"([{"uk_voice_b64":["QUJD"]}])", std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto source = std::make_shared<StringTextSource>(c.json);
        const CatalogueReading reading = readCatalogue(source);
        ASSERT_EQ(reading.words.size(), 1u) << c.json;
        const Word& word = reading.words.at(0);
        // An absent recording must stay apart from an empty one: the row with "" expects a value,
        // the row with null expects none.
        EXPECT_EQ(ownedText(word.suk()), c.uk) << c.json;
        // This holds for the empty recording too: its view has no bytes but must still lie in the
        // text.
        EXPECT_EQ(word.textLiesIn(Word::Field::suk, source->text()), c.heldInText) << c.json;
        EXPECT_FALSE(word.sus()) << c.json;
    }
}

TEST(CatalogueRecordings, WordsCompareAndStoreByTheirTexts) {
    auto source =
        std::make_shared<StringTextSource>(R"([{"id":"a","word":"x","uk_voice_b64":"QUJD","us_voice_b64":"RA=="}])");
    auto words = readCatalogue(source).words;
    ASSERT_EQ(words.size(), 1u);
    const Word read = words.at(0);
    ASSERT_TRUE(read.textLiesIn(Word::Field::suk, source->text()));
    Word inline_;
    inline_.setId("a");
    inline_.setName("x");
    inline_.setSuk("QUJD");
    inline_.setSus("RA==");
    // One side points into the catalogue and the other was set field by field; equality looks at
    // the characters alone. A single changed letter in one recording is enough to make two words
    // differ.
    EXPECT_EQ(read, inline_);
    Word other = inline_;
    other.setSus("RB==");
    EXPECT_NE(read, other);

    // What the store keeps holds its own texts: it outlives the catalogue it came from.
    const Word stored = read.withOwnTexts();
    EXPECT_FALSE(stored.textLiesIn(Word::Field::suk, source->text()));
    EXPECT_EQ(stored, read);
    const std::weak_ptr<const StringTextSource> held = source;
    // After this and the reset, neither the vector nor the local pointer owns the catalogue's text
    // any longer.
    words.clear();
    source.reset();
    // Copied once the source pointer is gone, so the copy has to take its share of the text from
    // the word it is made from.
    const Word kept = read;
    EXPECT_FALSE(held.expired());  // the read word still holds it
    EXPECT_EQ(stored.suk(), "QUJD");
    EXPECT_EQ(stored.sus(), "RA==");
    EXPECT_EQ(kept, stored);
}

TEST(CatalogueRecordings, OutliveTheSnapshotTheyCameFrom) {
    std::optional<std::vector<Word>> words;
    {
        std::string text = R"([{"uk_voice_b64":"QUJDRA=="}])";
        // The snapshot is a temporary here, and the caller's text is overwritten and then
        // destroyed, so the recording may rest on neither of them.
        words = DataSnapshot::fromText(text).takeWords();
        text.assign(text.size(), 'x');
    }
    ASSERT_TRUE(words);
    EXPECT_EQ(words->at(0).suk(), "QUJDRA==");
}

TEST(Catalogue, TellsTextThatIsNotJsonFromAnotherShape) {
    struct Case {
        const char* json;
        // True for well-formed JSON of another shape, null included; false for text that does not
        // parse, such as an array with a comma before its closing bracket.
        bool hasValue;
    };
    const Case cases[] = {
        {R"({"a":1})", true},
        {R"([{"word":"x"},null])", true},
        {"[1,2]", true},
        {"null", true},
        {"<html>", false},
        {"", false},
        {R"([{"word":"x"}] x)", false},
        {R"([{"word":"x"})", false},
        {R"([{"word":"x",}])", false},
    };
    for (const auto& c : cases) {
        const auto snapshot = DataSnapshot::fromText(c.json);
        EXPECT_EQ(snapshot.hasValue(), c.hasValue) << c.json;
        EXPECT_FALSE(snapshot.words()) << c.json;
        // Both kinds of refusal must come with a reason, although only one of them has a value.
        EXPECT_FALSE(snapshot.problem().empty()) << c.json;
    }
}

TEST(Catalogue, OnlyACatalogueWithANamedWordMayStandInForAnother) {
    const std::pair<const char*, bool> cases[] = {
        {"[]", false},
        {"[{}]", false},
        {R"([{"word":""},{"id":"a"}])", false},
        {R"([{"word":7}])", false},
        {R"([{},{"word":"x"}])", true},
    };
    for (const auto& [json, usable] : cases) {
        // Each row is a catalogue as far as reading goes, so the verdict below is about its names
        // alone: an empty, absent or numeric name does not count, and a nameless entry does no
        // harm beside a named one.
        auto words = DataSnapshot::fromText(json).words();
        ASSERT_TRUE(words) << json;
        EXPECT_EQ(isUsableCatalogue(*words), usable) << json;
    }
}

}  // namespace
}  // namespace tessary
