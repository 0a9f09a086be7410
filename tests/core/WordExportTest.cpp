/*
 * Checks the text WordExport produces for a word: header lines that end in the column names, then
 * a row of seven quoted fields whose last, the due date, comes from a callback given the word.
 */
#include <gtest/gtest.h>

#include "core/WordExport.h"

namespace tessary {
namespace {

TEST(WordExportTest, WritesAnkiHeaderAndOneQuotedNoteALine) {
    Word w;
    w.setId("abandon");
    w.setName("abandon");
    w.setType("(v)");
    w.setPuk("/əˈbændən/");
    w.setPus("/əˈbændən/");
    w.setEn("English meaning");
    w.setVi("từ bỏ, \"bỏ rơi\"");
    // The carriage return and the line feed each become a space, so the note stays on one line.
    w.setEg("first line\r\nsecond line");
    const WordExport format("VN", [](const Word& word) -> std::optional<std::string> {
        if (word.id() == "abandon") return "2027-01-14";
        return std::nullopt;
    });
    EXPECT_EQ(format.header(),
              "#separator:Comma\n#html:false\n"
              "#columns:Word,Type,UK phonetic,US phonetic,Meaning (Vietnamese),Example,Due\n");
    EXPECT_EQ(format.row(w),
              "\"abandon\",\"(v)\",\"/əˈbændən/\",\"/əˈbændən/\",\"từ bỏ, \"\"bỏ rơi\"\"\","
              "\"first line  second line\",\"2027-01-14\"\n");
    // Absent texts still give empty quoted fields, which keeps the columns in place.
    Word bare;
    bare.setName("x");
    EXPECT_EQ(WordExport("US", {}).row(bare), "\"x\",\"\",\"\",\"\",\"\",\"\",\"\"\n");
}

}  // namespace
}  // namespace tessary
