/*
 * Builds a WordSearchIndex over five words and checks its two lookups: find, which ranks matches
 * in spelling and meaning up to a limit, and exact, which wants a whole spelling. Both answer with
 * positions in the words vector, so its order matters to the expected values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/WordSearch.h"

namespace tessary {
namespace {

// The name serves as the id too, and empty meanings are left unset.
Word word(std::string name, std::string en, std::string vi = {}, std::string jp = {}, std::string kr = {},
          std::string cn = {}) {
    WordBuilder b;
    b.set(Word::Field::id, name);
    b.set(Word::Field::name, name);
    b.set(Word::Field::en, en);
    if (!vi.empty()) b.set(Word::Field::vi, vi);
    if (!jp.empty()) b.set(Word::Field::jp, jp);
    if (!kr.empty()) b.set(Word::Field::kr, kr);
    if (!cn.empty()) b.set(Word::Field::cn, cn);
    return b.build();
}

// Keeps the order of the result, so comparing the names checks the ranking as well.
std::vector<std::string> names(const std::vector<Word>& words, const WordSearchIndex::Result& result) {
    std::vector<std::string> out;
    for (auto i : result.indexes) out.emplace_back(*words[i].name());
    return out;
}

class WordSearchTest : public ::testing::Test {
protected:
    std::vector<Word> words{
        word("catalogue", "a complete list", "danh mục"),
        word("cat", "a small feline animal", "con mèo", "猫", "고양이", "猫"),
        word("Scatter", "throw about", "rải"),
        word("category", "a group of things"),
        word("dog", "a domestic animal that barks", "con chó", "犬", "개", "狗"),
    };
    // Must stay declared after words, which it is built from.
    WordSearchIndex index{words};
};

TEST_F(WordSearchTest, RanksSpellingBeforeMeaning) {
    const auto result = index.find("cat", 10);
    // Exact, then starts-with (shorter first), then holds it; no meaning holds "cat" alone.
    EXPECT_EQ(names(words, result), (std::vector<std::string>{"cat", "category", "catalogue", "Scatter"}));
    EXPECT_EQ(result.total, 4u);
}

TEST_F(WordSearchTest, FindsByAMeaningInEachLanguage) {
    // The character 猫 is both the Japanese and the Chinese meaning of cat, yet the word is found
    // once. CON CHÓ shows that case is ignored for accented letters too.
    const struct {
        const char* query;
        const char* found;
    } cases[] = {
        {"Feline", "cat"},  {"mèo", "cat"}, {"猫", "cat"}, {"고양이", "cat"},
        {"CON CHÓ", "dog"}, {"犬", "dog"},  {"狗", "dog"},
    };
    for (const auto& c : cases) {
        const auto result = index.find(c.query, 10);
        EXPECT_EQ(names(words, result), std::vector<std::string>{c.found}) << c.query;
    }
}

TEST_F(WordSearchTest, IgnoresCaseAndBlanksAndKeepsTheLimit) {
    EXPECT_EQ(names(words, index.find("  SCATTER ", 10)), std::vector<std::string>{"Scatter"});
    // Four names hold an "a", and dog matches through its English meaning. The total counts all
    // five, though the limit lets two through.
    const auto limited = index.find("a", 2);
    EXPECT_EQ(limited.indexes.size(), 2u);
    EXPECT_EQ(limited.total, 5u);
    // A query of blanks finds nothing, rather than matching every word.
    EXPECT_TRUE(index.find("   ", 10).indexes.empty());
    EXPECT_TRUE(index.find("zebra", 10).indexes.empty());
    // A query never joins the end of one meaning to the start of the next.
    EXPECT_TRUE(index.find("list danh", 10).indexes.empty());
}

TEST_F(WordSearchTest, ExactMatchesASpellingWhole) {
    // Positions count from 0, so cat is 1 and Scatter 2. The start of a spelling, such as "ca", is
    // not enough.
    EXPECT_EQ(index.exact("CAT"), 1u);
    EXPECT_EQ(index.exact(" scatter"), 2u);
    EXPECT_FALSE(index.exact("ca"));
}

}  // namespace
}  // namespace tessary
