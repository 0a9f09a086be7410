#include <gtest/gtest.h>

#include <QFont>

#include "Controllers/Play/CardText.h"
#include "platform/ui/AppFonts.h"

namespace tessary {
namespace {

// A text cut to the lines a card has room for: whole when it fits, else its first lines with
// "…" ending the last, never more lines than asked.
TEST(CardTextFit, TextsAreCutToTheLinesThatFit) {
    const QFont font = appFont("OpenSans-Light", 18);
    const QString sentence =
        "Secret activities offer presidents the alluring but often illusory promise that they "
        "can achieve foreign policy goals without the bothersome debate";
    const int all = lineCount(sentence, font, 300);
    ASSERT_GE(all, 3);
    struct Case {
        int lines;
        bool whole;
    };
    const Case cases[] = {{all + 2, true}, {all, true}, {all - 1, false}, {1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const QString shown = textInLines(sentence, font, 300, c.lines);
        if (c.whole) {
            EXPECT_EQ(shown, sentence);
            continue;
        }
        EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
        EXPECT_EQ(lineCount(shown, font, 300), c.lines);
        EXPECT_TRUE(sentence.startsWith(shown.chopped(1).trimmed()));
    }
    EXPECT_TRUE(textInLines(sentence, font, 300, 0).isEmpty()) << "no room: left out";
    EXPECT_EQ(textInLines("short", font, 300, 1), "short");
}

}  // namespace
}  // namespace tessary
