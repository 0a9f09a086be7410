/*
 * Checks how a word's texts are read, stored and handed out. Words are made from JSON entry text,
 * through a constructor or setters, through a WordBuilder, or by pointing into memory that a
 * shared holder keeps alive; equality compares the texts alone, so the way a word was made must
 * not show. The cases keep an absent text apart from a present but empty one. The lifetime cases
 * destroy, overwrite or move the source first and read the word afterwards.
 */
#include <gtest/gtest.h>

#include "core/CatalogueParser.h"
#include "core/Word.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

using namespace tessary;

namespace {

const char* kFullEntry = R"json({
  "id": "w1", "word": "abandon", "eg": "They abandon the ship.", "type": "(v)",
  "vietnamese_mean": "từ bỏ", "english_mean": "To leave behind", "korean_mean": "버리다",
  "japanese_mean": "見捨てる", "chinese_mean": "放弃", "uk_pronun": "/əˈbændən/",
  "us_pronun": "/əˈbændən/", "uk_voice_b64": "SUQzBA==", "us_voice_b64": "SUQzAw=="
})json";

TEST(Word, EveryCatalogueKeyLandsInItsField) {
    auto word = wordFromEntryText(kFullEntry);
    ASSERT_TRUE(word);
    EXPECT_EQ(*word, Word("w1", "abandon", "They abandon the ship.", "(v)", "từ bỏ", "To leave behind", "버리다",
                          "見捨てる", "放弃", "/əˈbændən/", "/əˈbændən/", "SUQzBA==", "SUQzAw=="));
}

TEST(Word, OnlyStringValuesAreTaken) {
    struct Case {
        const char* json;
        OptionalText id;
        OptionalText eg;
    };
    // A value that is not a JSON string leaves its field absent, but the entry still parses. With
    // a repeated key the last one decides even when it is unusable: id "1" followed by id 2 ends
    // absent and does not fall back to "1".
    const Case cases[] = {
        {R"json({"id": 42})json", std::nullopt, std::nullopt},
        {R"json({"id": null, "eg": ""})json", std::nullopt, ""},
        {R"json({"id": true, "eg": ["a"]})json", std::nullopt, std::nullopt},
        {R"json({"id": {"x": "1"}, "eg": 1.5e3})json", std::nullopt, std::nullopt},
        {R"json({"id": "7", "level": "B2", "eg": "x"})json", "7", "x"},
        {R"json({"id": "a\"b\\c\u00e9\n"})json", "a\"b\\c\u00e9\n", std::nullopt},
        {R"json({"id": "1", "id": 2})json", std::nullopt, std::nullopt},  // last key wins
        {R"json({"id": 2, "id": "1"})json", "1", std::nullopt},
        {R"json({})json", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto word = wordFromEntryText(c.json);
        ASSERT_TRUE(word) << c.json;
        EXPECT_EQ(word->id(), c.id) << c.json;
        EXPECT_EQ(word->eg(), c.eg) << c.json;
        EXPECT_FALSE(word->type()) << c.json;
    }
}

TEST(Word, EmptyEntryHasEveryFieldAbsent) {
    auto word = wordFromEntryText("{}");
    ASSERT_TRUE(word);
    for (const auto& field : kWordFields) EXPECT_FALSE(word->text(field.field)) << field.column;
    EXPECT_EQ(*word, Word{});
}

TEST(Word, MeaningForLanguageCode) {
    Word w(std::nullopt, std::nullopt, std::nullopt, std::nullopt, "vi", "en", "kr", "jp", "cn", std::nullopt,
           std::nullopt, std::nullopt, std::nullopt);
    // Codes are matched by exact case and whatever is not matched falls back to the English
    // meaning, so "KR" gives "kr" while "kr" and "" give "en".
    const std::pair<const char*, const char*> cases[] = {
        {"CN", "cn"}, {"VN", "vi"}, {"JP", "jp"}, {"KR", "kr"}, {"US", "en"},
        {"EN", "en"}, {"", "en"},   {"kr", "en"}, {"cn", "en"},
    };
    for (auto [code, expected] : cases) EXPECT_EQ(w.meaning(code), expected) << code;
    const Word empty;
    EXPECT_FALSE(empty.meaning("KR"));
}

// A word's texts live in a block shared by its copies, or in memory another owner keeps alive
// for it; either way they must outlast whatever the word was built from.
TEST(Word, TextsOutliveWhatTheWordWasBuiltFrom) {
    std::optional<Word> copy;
    {
        WordBuilder builder;
        std::string name = "a name longer than any short-string buffer";
        builder.set(Word::Field::name, name);
        builder.set(Word::Field::eg, std::string());
        const Word built = builder.build();
        // Overwrites the characters in place at the same length. A word that had kept a view of
        // name, and not its own text, would now read as a row of x.
        name.assign(name.size(), 'x');
        copy = built;
    }
    EXPECT_EQ(copy->name(), "a name longer than any short-string buffer");
    EXPECT_EQ(copy->eg(), "");
    EXPECT_FALSE(copy->id());

    // Texts pointed at keep their holder alive, through copies and after a field is set.
    auto source = std::make_shared<const std::string>("QUJD and the rest of a catalogue");
    // Watches the holder without owning it, so once source is reset, expired() tells whether the
    // words alone still keep it alive.
    const std::weak_ptr<const std::string> held = source;
    std::array<TextView, Word::kFieldCount> texts{};
    // Taking substr of a string_view gives a view into the holder's own characters; substr of the
    // std::string itself would make a temporary copy that dies with the statement.
    texts[static_cast<std::size_t>(Word::Field::suk)] = std::string_view(*source).substr(0, 4);
    std::optional<Word> pointing = Word::pointingInto(source, texts);
    const std::string_view memory(*source);
    source.reset();
    pointing->setName("named later");
    EXPECT_TRUE(pointing->textLiesIn(Word::Field::suk, memory)) << "setting a field leaves the others where they are";
    const Word second = *pointing;
    pointing.reset();
    EXPECT_FALSE(held.expired());
    EXPECT_EQ(second.suk(), "QUJD");
    EXPECT_EQ(second.name(), "named later");
    // Equal by value yet no longer inside the holder's memory: the texts were copied, not pointed
    // at again.
    const Word own = second.withOwnTexts();
    EXPECT_FALSE(own.textLiesIn(Word::Field::suk, memory));
    EXPECT_EQ(own, second);
}

// A view read from a temporary word would dangle once the statement ends: it does not compile.
template <typename W>
constexpr bool readsFrom = requires {
    std::declval<W>().name();
};
// The const rvalue is checked on its own because refusing only Word&& would still let a const
// temporary bind to a const& accessor.
static_assert(readsFrom<const Word&> && !readsFrom<Word> && !readsFrom<const Word&&>);

TEST(Word, AWordMovedFromHoldsNothing) {
    Word from("id", "a name longer than any short-string buffer", std::nullopt, std::nullopt, std::nullopt,
              std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
              std::nullopt);
    std::optional<Word> to = std::move(from);
    to.reset();               // the block went with the move and is gone now
    EXPECT_EQ(from, Word{});  // NOLINT(bugprone-use-after-move): what a moved-from word reads is the point
    Word assigned;
    assigned = std::move(from);
    EXPECT_EQ(assigned, Word{});
}

TEST(Word, EmptyTextStaysPresentHoweverItIsGiven) {
    // Its data pointer is null, so whether a text is present cannot be judged from the pointer.
    const std::string_view nowhere;  // present, empty and without memory of its own
    std::array<TextView, Word::kFieldCount> texts{};
    texts[static_cast<std::size_t>(Word::Field::eg)] = nowhere;
    const Word pointing = Word::pointingInto(nullptr, texts);
    WordBuilder builder;
    builder.point(Word::Field::eg, nowhere, nullptr);
    builder.set(Word::Field::id, "x");
    const Word mixed = builder.build();
    Word set;
    set.setEg("");
    // The cast gives the list one element type: set is not const, so its address would otherwise
    // be a plain Word*.
    for (const Word* word : {&pointing, &mixed, static_cast<const Word*>(&set)}) {
        EXPECT_EQ(word->eg(), "");
        EXPECT_FALSE(word->name());
    }
    EXPECT_NE(pointing, Word{});
    EXPECT_EQ(pointing, set);
}

TEST(Word, TextLiesInOnlyWhollyInsideTheMemory) {
    const std::string all = "0123456789";
    const std::string_view memory(all);
    struct Case {
        std::size_t offset, length;
        std::string_view within;
        bool lies;
    };
    // Offset 2 with length 3 covers characters 2 to 4. memory.substr(3) starts one too late to
    // hold them and memory.substr(0, 4) ends one too early, so an overlap at either end is not
    // enough.
    const Case cases[] = {
        {2, 3, memory, true},
        {0, 10, memory, true},
        {10, 0, memory, true},  // empty, at the very end
        {2, 3, memory.substr(3), false},
        {2, 3, memory.substr(0, 4), false},
        {2, 3, std::string_view(), false},
    };
    for (const Case& c : cases) {
        std::array<TextView, Word::kFieldCount> texts{};
        texts[static_cast<std::size_t>(Word::Field::sus)] = memory.substr(c.offset, c.length);
        // With no holder given, nothing but the local string keeps the characters alive, so it has
        // to outlive each of these words.
        const Word word = Word::pointingInto(nullptr, texts);
        EXPECT_EQ(word.textLiesIn(Word::Field::sus, c.within), c.lies) << c.offset << "+" << c.length;
        EXPECT_FALSE(word.textLiesIn(Word::Field::suk, memory)) << "an absent text lies nowhere";
    }
}

TEST(Word, PrimaryKeyIsId) {
    EXPECT_EQ(Word::primaryKey(), "id");
}

}  // namespace
