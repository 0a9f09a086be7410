/*
 * Runs short delimited texts through readDelimited and planImport and checks the plan: the words
 * to import, whether each came from the catalogue, and the lines turned down with their reasons.
 * The fixture holds a catalogue of two words and the search index that planImport looks them up
 * in. The last test feeds the output of WordExport back in, so it ties the two formats together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DelimitedText.h"
#include "core/WordExport.h"
#include "core/WordImport.h"

namespace tessary {
namespace {

// An empty vi is left unset, so the word has no Vietnamese meaning rather than an empty one.
Word catalogueWord(std::string id, std::string name, std::string en, std::string vi = {}) {
    WordBuilder b;
    b.set(Word::Field::id, std::move(id));
    b.set(Word::Field::name, std::move(name));
    b.set(Word::Field::type, "(n)");
    b.set(Word::Field::en, std::move(en));
    if (!vi.empty()) b.set(Word::Field::vi, std::move(vi));
    return b.build();
}

class WordImportTest : public ::testing::Test {
protected:
    // The language decides which meaning a second column fills when the text has no header.
    ImportPlan plan(const std::string& text, std::string language = "US") {
        const auto read = readDelimited(text);
        EXPECT_TRUE(read.table) << read.problem;
        return planImport(*read.table, catalogue, index, language);
    }

    std::vector<Word> catalogue{catalogueWord("c1", "apple", "a fruit", "quả táo"),
                                catalogueWord("c2", "Book", "pages bound together")};
    // Built from catalogue, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    WordSearchIndex index{catalogue};
};

TEST_F(WordImportTest, MatchesTheCatalogueIgnoringCase) {
    const ImportPlan p = plan("APPLE\n  book \n");
    ASSERT_EQ(p.words.size(), 2u);
    EXPECT_EQ(p.words[0], catalogue[0]);  // the catalogue's word, whatever the file says of it
    EXPECT_EQ(p.words[1], catalogue[1]);
    EXPECT_EQ(p.fromCatalogue, (std::vector<bool>{true, true}));
    EXPECT_TRUE(p.rejected.empty());
}

TEST_F(WordImportTest, KeepsAWordTheCatalogueLacksWithItsMeaning) {
    const ImportPlan p = plan("Serendipity,luck in finding things\n", "VN");
    ASSERT_EQ(p.words.size(), 1u);
    const Word& own = p.words[0];
    // The id is made from the name in lower case, behind a prefix that marks a word of the user's
    // own.
    EXPECT_EQ(own.id(), "own:serendipity");
    EXPECT_EQ(own.name(), "Serendipity");
    EXPECT_EQ(own.vi(), "luck in finding things");  // no header: the meaning language's column
    EXPECT_FALSE(own.en());
    EXPECT_EQ(p.fromCatalogue, std::vector<bool>{false});
}

TEST_F(WordImportTest, AHeaderNamesTheColumns) {
    const ImportPlan p = plan(
        "Meaning (Japanese),Word,Type,Korean,Example\n"
        "幸運,serendipity,(n),행운,a happy serendipity\n"
        "りんご,apple,,,\n");
    // Columns are found by name, in whatever order they come. The apple row gives a Japanese
    // meaning, yet the catalogue's word is taken unchanged.
    ASSERT_EQ(p.words.size(), 2u);
    EXPECT_EQ(p.words[0].jp(), "幸運");
    EXPECT_EQ(p.words[0].kr(), "행운");
    EXPECT_EQ(p.words[0].type(), "(n)");
    EXPECT_EQ(p.words[0].eg(), "a happy serendipity");
    EXPECT_EQ(p.words[1], catalogue[0]);
}

TEST_F(WordImportTest, RejectsLinesThatGiveNoWordAndSaysWhy) {
    const ImportPlan p = plan(
        "word,meaning\n"
        ",a meaning without a word\n"
        "zyzzyva\n"
        "apple\n"
        "Apple\n" +
        std::string(kMaxImportWordBytes + 1, 'x') + ",long\n");
    EXPECT_EQ(p.words.size(), 1u);
    const std::vector<std::pair<std::size_t, std::string>> expected{
        {2, "no word"},
        {3, "not in the catalogue, and no meaning given"},
        {5, "repeats line 4"},
        {6, "the word is longer than 200 bytes"},
    };
    ASSERT_EQ(p.rejected.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(p.rejected[i].line, expected[i].first);
        EXPECT_EQ(p.rejected[i].reason, expected[i].second);
    }
    EXPECT_EQ(p.rejected[1].word, "zyzzyva");
}

TEST_F(WordImportTest, ReadsBackWhatExportWrote) {
    Word own;
    // The exported columns hold no id, so the import has to derive it from the name; the words
    // compare equal only if ownWordId gives the same one here.
    own.setId(ownWordId("Serendipity"));
    own.setName("Serendipity");
    own.setType("(n)");
    own.setPuk("/ˌserənˈdɪpəti/");
    own.setPus("/ˌserənˈdɪpət̬i/");
    own.setJp("思いがけない \"幸運\", 発見");
    own.setEg("pure serendipity");
    const WordExport format("JP", {});
    const std::string text = format.header() + format.row(catalogue[1]) + format.row(own);
    // The plan is given US though the export was for JP: the header names the Japanese column, and
    // that wins.
    const ImportPlan p = plan(text, "US");
    ASSERT_EQ(p.words.size(), 2u);
    EXPECT_EQ(p.words[0], catalogue[1]);
    EXPECT_EQ(p.words[1], own);
}

}  // namespace
}  // namespace tessary
