#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include "platform/ui/ProblemText.h"

namespace tessary {
namespace {

// The reasons the store and the import give, in English as written and in Japanese, the ones
// that name a line, a file or a size with it kept; an unknown reason as it is.
TEST(ProblemText, ReasonsAreTranslatedWithTheirNamesAndNumbersKept) {
    struct Case {
        const char* reason;
        const char* japanese;
    };
    const Case cases[] = {
        {"The disk is full.", "ディスクがいっぱいです。"},
        {"repeats line 7", "7行目と重複しています"},
        {"A quote opened on line 12 is never closed.", "12行目で開いた引用符が閉じられていません。"},
        {"The file remember.sqlite3-wal beside the word list belongs to another database.",
         "単語リストの隣の remember.sqlite3-wal は別のデータベースのものです。"},
        {"the word is longer than 200 bytes", "単語が 200 バイトを超えています"},
        {"Something nobody knows.", "Something nobody knows."},
        {"repeats line ", "repeats line "},  // the shape with nothing where its number goes
    };
    for (const Case& c : cases) EXPECT_EQ(problemText(c.reason), QString::fromUtf8(c.reason)) << "English as written";

    QTranslator japanese;
    ASSERT_TRUE(japanese.load(QLocale(QLocale::Japanese), "tessary", "_", ":/i18n"));
    QCoreApplication::installTranslator(&japanese);
    for (const Case& c : cases) EXPECT_EQ(problemText(c.reason), QString::fromUtf8(c.japanese)) << c.reason;
    QCoreApplication::removeTranslator(&japanese);
}

}  // namespace
}  // namespace tessary
