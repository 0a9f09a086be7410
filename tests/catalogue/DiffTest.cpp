/*
 * Compares two short lists of words with diffCatalogues and checks which come out as added,
 * removed, changed or unchanged. The first test covers how words are paired and which fields are
 * named as changed; the second covers words that share an id and the text made by formatDiff.
 * Lists are reduced to their names so that they can be compared whole.
 */
#include <gtest/gtest.h>

#include "tools/catalogue/Diff.h"

namespace tessary::catalogue {
namespace {

Word word(OptionalText id, OptionalText name, OptionalText en = std::nullopt) {
    Word w;
    w.setId(std::move(id));
    w.setName(std::move(name));
    w.setEn(std::move(en));
    return w;
}

std::vector<std::string> names(const std::vector<Word>& words) {
    std::vector<std::string> out;
    for (const Word& w : words) out.push_back(std::string(w.name().value_or("?")));
    return out;
}

TEST(Diff, PairsByIdThenByWord) {
    const std::vector<Word> before = {word("1", "analyse", "to examine"), word("2", "approach"), word("3", "benefit"),
                                      word(std::nullopt, "concept", "an idea"), word("5", "gone")};
    const std::vector<Word> after = {word("1", "analyze", "to examine"), word("2", "approach"),
                                     word("9", "benefit", "an advantage"), word("10", "concept", "an idea"),
                                     word("11", "new")};
    // Benefit moves from id 3 to 9 and concept gains id 10, so neither finds its id and both are
    // paired by word; gone and new match nothing.
    const CatalogueDiff diff = diffCatalogues(before, after);
    EXPECT_EQ(names(diff.added), std::vector<std::string>{"new"});
    EXPECT_EQ(names(diff.removed), std::vector<std::string>{"gone"});
    EXPECT_EQ(diff.unchanged, 1u);  // approach
    // The loop below indexes three changes, in the order the words had before.
    ASSERT_EQ(diff.changed.size(), 3u);
    struct Expected {
        std::string before;
        std::vector<std::string_view> fields;
    };
    const Expected expected[] = {
        {"analyse", {"word"}},                // same id, respelt
        {"benefit", {"id", "english_mean"}},  // new id, found by its word
        {"concept", {"id"}},                  // had no id
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].before);
        EXPECT_EQ(*diff.changed[i].before.name(), expected[i].before);
        std::vector<std::string_view> fields;
        for (const FieldChange& f : diff.changed[i].fields) fields.push_back(f.key);
        EXPECT_EQ(fields, expected[i].fields);
    }
}

TEST(Diff, RepeatedKeysPairOnceAndTextShowsRecordingsBySize) {
    Word a = word("1", "a");
    a.setSuk(std::string(40, 'A'));
    Word b = a;
    b.setSuk(std::string(80, 'A'));
    // Both words before have id 1 but only one after has it: the first takes the pair and dup is
    // left as removed. The vectors end with this statement, so the diff must not point into them.
    const CatalogueDiff diff = diffCatalogues({a, word("1", "dup")}, {b});
    EXPECT_EQ(diff.changed.size(), 1u);
    EXPECT_EQ(names(diff.removed), std::vector<std::string>{"dup"});
    const std::string text = formatDiff(diff);
    EXPECT_NE(text.find("uk_voice_b64: 40 characters of base64 -> 80 characters of base64"), std::string::npos) << text;
    EXPECT_NE(text.find("- 1 dup"), std::string::npos) << text;
    EXPECT_NE(text.find("0 added, 1 removed, 1 changed, 0 unchanged"), std::string::npos) << text;
}

}  // namespace
}  // namespace tessary::catalogue
