/*
 * Feeds literal byte strings to readDelimited and checks the two ways a read can end: a table of
 * rows, or no table and a problem sentence. Accepted input is compared field by field, with a
 * separate check that rows carry their source line and that a #columns header becomes column
 * names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DelimitedText.h"

namespace tessary {
namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows fieldsOf(const DelimitedTable& table) {
    Rows rows;
    for (const auto& row : table.rows) rows.push_back(row.fields);
    return rows;
}

struct TableCase {
    const char* name;
    std::string text;
    Rows rows;
};

TEST(DelimitedTextTest, ReadsCsvAndTsvAsTheyAreWritten) {
    // No separator is passed in, so the reader takes it from the text: with tabs present, the
    // comma in "un fruit, rouge" stays inside its field. A row of nothing but empty fields, such
    // as ",", is dropped, while "a,,c" keeps its empty middle field.
    const TableCase cases[] = {
        {"plain csv", "apple,a fruit\nbook,pages\n", {{"apple", "a fruit"}, {"book", "pages"}}},
        {"crlf and no final line end", "apple,a fruit\r\nbook,pages", {{"apple", "a fruit"}, {"book", "pages"}}},
        {"quoted separator and quote", "\"a, b\",\"say \"\"hi\"\"\"\n", {{"a, b", "say \"hi\""}}},
        {"quoted line break", "\"two\nlines\",x\nnext,y\n", {{"two\nlines", "x"}, {"next", "y"}}},
        {"empty fields kept", "a,,c\n,\n", {{"a", "", "c"}}},
        {"blank lines skipped", "\n\napple\n\r\n\nbook\n", {{"apple"}, {"book"}}},
        {"tab separated", "apple\tun fruit, rouge\nbook\tlivre\n", {{"apple", "un fruit, rouge"}, {"book", "livre"}}},
        {"quoted tsv", "\"a\tb\"\tc\n", {{"a\tb", "c"}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "apple,x\n",
         {{"apple", "x"}}},
        {"utf-8 kept", "xin chào,chào\n猫,ねこ\n", {{"xin chào", "chào"}, {"猫", "ねこ"}}},
        {"anki header", "#separator:Tab\n#html:false\napple\tx\n", {{"apple", "x"}}},
    };
    for (const auto& c : cases) {
        const DelimitedRead read = readDelimited(c.text);
        ASSERT_TRUE(read.table) << c.name << ": " << read.problem;
        EXPECT_EQ(fieldsOf(*read.table), c.rows) << c.name;
    }
}

TEST(DelimitedTextTest, RowsKnowTheirLines) {
    const DelimitedRead read = readDelimited("#columns:Word,Meaning\n\"a\nb\",x\n\nc,y\n");
    ASSERT_TRUE(read.table);
    ASSERT_EQ(read.table->rows.size(), 2u);
    EXPECT_EQ(read.table->rows[0].line, 2u);
    EXPECT_EQ(read.table->rows[1].line, 5u);
    ASSERT_TRUE(read.table->columns);
    EXPECT_EQ(*read.table->columns, (std::vector<std::string>{"Word", "Meaning"}));
}

TEST(DelimitedTextTest, RefusesWhatIsNotUtf8Text) {
    // The length 7 in the first case keeps the byte after the NUL, which a plain literal would
    // lose. An unclosed quote is reported at the line that opened it, 2 here, not where the text
    // ran out.
    const struct {
        const char* name;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"nul byte", std::string("apple\0x", 7), "The file is not text."},
        {"utf-16 le",
         "\xFF\xFE"
         "a\0b\0",
         "The file is UTF-16 text; save it as UTF-8."},
        {"latin-1 on line 2", "apple\ncaf\xE9\n", "The file is not UTF-8 text (line 2)."},
        {"over-long form", "\xC0\xAF", "The file is not UTF-8 text (line 1)."},
        {"surrogate", "\xED\xA0\x80", "The file is not UTF-8 text (line 1)."},
        {"cut sequence", "abc\xE3\x81", "The file is not UTF-8 text (line 1)."},
        {"quote never closed", "a,b\n\"open,c\nd\n", "A quote opened on line 2 is never closed."},
    };
    for (const auto& c : cases) {
        const DelimitedRead read = readDelimited(c.bytes);
        EXPECT_FALSE(read.table) << c.name;
        EXPECT_EQ(read.problem, c.problem) << c.name;
    }
}

}  // namespace
}  // namespace tessary
