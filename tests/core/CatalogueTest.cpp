#include <gtest/gtest.h>

#include "CatalogueParser.h"
#include "CloudDatabase.h"

namespace tessary {
namespace {

std::optional<std::vector<Word>> parse(std::string_view json) {
    return wordsFromCatalogue(DataSnapshot::fromText(json).value());
}

TEST(Catalogue, ArrayOfObjectsKeepsOrderAndEveryElement) {
    auto words = parse(R"([{"id":"a","word":"one"}, {}, {"id":1,"word":"three","extra":[1,2]}])");
    ASSERT_TRUE(words);
    ASSERT_EQ(words->size(), 3u);
    EXPECT_EQ((*words)[0].name, "one");
    EXPECT_EQ((*words)[1], Word{});
    EXPECT_FALSE((*words)[2].id);
    EXPECT_EQ((*words)[2].name, "three");
    EXPECT_EQ(parse("[]")->size(), 0u);
    EXPECT_EQ(parse(" \n[ ]\n ")->size(), 0u);
}

TEST(Catalogue, AnyOtherShapeGivesNoWordsAtAll) {
    const char* cases[] = {
        R"({"a":{"word":"x"}})", R"([{"word":"x"},null])", R"([null,{"word":"x"}])", R"([1])",
        R"("x")", "null", "true", "", "   ", R"([{"word":"x"})", R"([{"word":"x"}]])", "[{\"word\":\"x\x01\"}]",
    };
    for (const char* json : cases) EXPECT_FALSE(parse(json)) << json;
}

TEST(Catalogue, SnapshotOwnsItsStrings) {
    std::string text = R"([{"word":"kept"}])";
    auto snapshot = DataSnapshot::fromText(text);
    text.assign(text.size(), 'x');  // the snapshot must not point into the caller's text
    auto words = wordsFromCatalogue(snapshot.value());
    ASSERT_TRUE(words);
    EXPECT_EQ(words->at(0).name, "kept");
}

}  // namespace
}  // namespace tessary
