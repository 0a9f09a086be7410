#include <gtest/gtest.h>

#include "core/CatalogueParser.h"
#include "core/Word.h"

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
    const std::pair<const char*, const char*> cases[] = {
        {"CN", "cn"}, {"VN", "vi"}, {"JP", "jp"}, {"KR", "kr"}, {"US", "en"},
        {"EN", "en"}, {"", "en"},   {"kr", "en"}, {"cn", "en"},
    };
    for (auto [code, expected] : cases) EXPECT_EQ(w.meaning(code), expected) << code;
    const Word empty;
    EXPECT_FALSE(empty.meaning("KR"));
}

TEST(Word, PrimaryKeyIsId) {
    EXPECT_EQ(Word::primaryKey(), "id");
}

}  // namespace
