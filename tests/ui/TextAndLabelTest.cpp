/*
 * Follows raised text from its "@" markup to the pixels of a label, and checks the insets of the
 * padded label. superscriptText turns the markup into an AttributedText, whose runs hold the font
 * and baseline offset of each stretch; AttributedLabel then draws and sizes that text. The label
 * tests grab the widget and measure the bounds of what is not background, so they check what is
 * really drawn and not only what the getters say.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <type_traits>

#include "Views/AttributedLabel.h"
#include "Utilities/Extentions/AttributedText.h"
#include "tests/ui/InkBounds.h"
#include "Views/PaddingLabel.h"

namespace tessary {
namespace {

using testing::inkBounds;

// Returns the indices of the raised characters and, on the way, checks that each character has one
// of just two styles: 14 pixels on the baseline, or 10 pixels raised by 5. Indices refer to the
// text after the markers are removed.
std::vector<qsizetype> raisedPositions(const AttributedText& text) {
    std::vector<qsizetype> raised;
    for (qsizetype i = 0; i < text.text().size(); ++i) {
        const TextAttributes a = text.attributesAt(i);
        if (a.baselineOffset != 0) {
            EXPECT_EQ(a.baselineOffset, 5);
            EXPECT_EQ(a.font.pixelSize(), 10);
            EXPECT_EQ(a.font.family(), QStringLiteral("Helvetica"));
            raised.push_back(i);
        } else {
            EXPECT_EQ(a.font.pixelSize(), 14);
            EXPECT_EQ(a.font.family(), QStringLiteral("Helvetica"));
        }
    }
    return raised;
}

TEST(SuperscriptText, EachMarkerRaisesTheCharacterAfterIt) {
    struct Case {
        QString input;
        QString text;
        std::vector<qsizetype> raised;
    };
    // In "x@2y@3" both markers vanish, leaving "x2y3" with 1 and 3 raised. Doubled markers
    // collapse onto the next character, and a marker at the end has nothing to raise and just
    // disappears. The phonetic case shows that positions count QString units, not UTF-8 bytes: "r"
    // is at 2.
    const Case cases[] = {
        {QStringLiteral("hello"), QStringLiteral("hello"), {}},
        {QStringLiteral("x@2y@3"), QStringLiteral("x2y3"), {1, 3}},
        {QStringLiteral("@@x"), QStringLiteral("x"), {0}},
        {QStringLiteral("ab@"), QStringLiteral("ab"), {}},
        {QString::fromUtf8("ɑː@r"), QString::fromUtf8("ɑːr"), {2}},
        {QStringLiteral(""), QStringLiteral(""), {}},
        {QStringLiteral("@"), QStringLiteral(""), {}},
    };
    for (const Case& c : cases) {
        const AttributedText result = superscriptText(c.input);
        EXPECT_EQ(result.text(), c.text) << c.input.toStdString();
        EXPECT_EQ(raisedPositions(result), c.raised) << c.input.toStdString();
    }
    // Runs cover the text exactly, alternating styles.
    const AttributedText mixed = superscriptText(QStringLiteral("ab@cd@e"));
    // The text is "abcde": "ab" from 0, raised "c" at 2, "d" at 3 and raised "e" at 4. The
    // assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(mixed.runs().size(), 4u);
    EXPECT_EQ(mixed.runs()[1].start, 2);
    EXPECT_EQ(mixed.runs()[1].length, 1);
    EXPECT_EQ(mixed.runs()[3].start, 4);
}

TEST(AttributedText, ReplacingAttributesSplitsAndMergesRuns) {
    QFont a(QStringLiteral("Helvetica"));
    a.setPixelSize(14);
    AttributedText text(QStringLiteral("abcdef"), {a, 0});
    QFont b = a;
    b.setPixelSize(10);
    text.setAttributes(2, 2, {b, 5});
    // The change in the middle leaves the ranges 0 to 2, 2 to 4 and 4 to 6.
    ASSERT_EQ(text.runs().size(), 3u);
    text.setAttributes(2, 2, {a, 0});
    ASSERT_EQ(text.runs().size(), 1u) << "equal neighbours merge back";
    // 5 + 10 is far past the 6 characters, so only the last one changes.
    text.setAttributes(5, 10, {b, 5});  // clipped to the text
    EXPECT_EQ(text.runs().back().start, 5);
    EXPECT_EQ(text.runs().back().length, 1);
}

TEST(AttributedLabel, DrawsRaisedCharactersFivePointsUp) {
    AttributedLabel label;
    label.setAttributedText(superscriptText(QStringLiteral("x@x")));
    EXPECT_EQ(label.text(), QStringLiteral("xx"));
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setStyleSheet(QStringLiteral("background: white; color: black"));
    label.resize(label.sizeHint());
    const QImage image = label.grab().toImage();

    QFont base(QStringLiteral("Helvetica"));
    base.setPixelSize(14);
    // The advance of one full-size "x" is the column where the second character starts, so the ink
    // of each can be measured on its own side.
    const int split = qRound(QFontMetricsF(base).horizontalAdvance(QStringLiteral("x")));
    const QRect first = inkBounds(image, Qt::white, QRect(0, 0, split, image.height()));
    const QRect second = inkBounds(image, Qt::white, QRect(split, 0, image.width() - split, image.height()));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NEAR(first.bottom() - second.bottom(), 5, 1) << "raised by 5 points";
    EXPECT_LT(second.height(), first.height()) << "in the smaller type";

    label.setText(QStringLiteral("plain"));
    EXPECT_TRUE(label.attributedText().isEmpty()) << "plain text replaces the attributed text";
}

// The size hint is kept between texts; each new text, and a return to an earlier one, is sized
// afresh, and plain text gives the plain label's.
TEST(AttributedLabel, SizeHintFollowsEveryNewText) {
    AttributedLabel label;
    const AttributedText shortText = superscriptText(QStringLiteral("ab"));
    const AttributedText longText = superscriptText(QStringLiteral("abcdefghij@k"));
    label.setAttributedText(shortText);
    const QSize shortHint = label.sizeHint();
    EXPECT_EQ(label.sizeHint(), shortHint);
    label.setAttributedText(longText);
    const QSize longHint = label.sizeHint();
    EXPECT_GT(longHint.width(), shortHint.width());
    EXPECT_EQ(longHint, QSize(qCeil(longText.size().width()), qCeil(longText.size().height())));
    label.setText(QStringLiteral("plain words, longer than both"));
    EXPECT_GT(label.sizeHint().width(), longHint.width());
    label.setAttributedText(shortText);
    // Both a longer text and a plain one came in between, so a hint kept from either would show
    // here.
    EXPECT_EQ(label.sizeHint(), shortHint);
}

// These checks run at compile time: a constructor that accepted a parent, a text or both would
// break the build here.
static_assert(std::is_default_constructible_v<PaddingLabel>);
static_assert(!std::is_constructible_v<PaddingLabel, QWidget*>);
static_assert(!std::is_constructible_v<PaddingLabel, const QString&>);
static_assert(!std::is_constructible_v<PaddingLabel, const QString&, QWidget*>);

class PaddingLabelLook : public ::testing::Test {
protected:
    // Gives both labels the same text, alignment and colours, so that any difference between them
    // comes from the insets. The resize goes last because the size hint depends on the text and
    // style set before it.
    static void style(QLabel& label) {
        label.setText(QStringLiteral("noun"));
        label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label.setStyleSheet(QStringLiteral("background: white; color: black"));
        label.resize(label.sizeHint());
    }
};

TEST_F(PaddingLabelLook, StartsWithTheInitialInsets) {
    PaddingLabel label;
    EXPECT_EQ(label.topInset(), 4);
    EXPECT_EQ(label.bottomInset(), 4);
    EXPECT_EQ(label.leftInset(), 8);
    EXPECT_EQ(label.rightInset(), 8);
    EXPECT_EQ(label.parentWidget(), nullptr);
}

TEST_F(PaddingLabelLook, NaturalSizeGrowsByTheInsetsAndTextMovesIn) {
    QLabel plain;
    PaddingLabel padded;
    style(plain);
    style(padded);
    // 8 + 8 across and 4 + 4 down.
    EXPECT_EQ(padded.sizeHint(), plain.sizeHint() + QSize(16, 8));

    const QRect plainInk = inkBounds(plain.grab().toImage(), Qt::white);
    const QRect paddedInk = inkBounds(padded.grab().toImage(), Qt::white);
    ASSERT_FALSE(plainInk.isEmpty());
    // Only the left and top insets move the ink; the other two just add room after it.
    EXPECT_EQ(paddedInk, plainInk.translated(8, 4));
    // Right and bottom too: the text sits 8 in from the right edge and 4 up from the bottom
    // relative to where the plain label leaves it.
    EXPECT_EQ(padded.width() - paddedInk.right(), plain.width() - plainInk.right() + 8);

    padded.setLeftInset(20);
    padded.setBottomInset(0);
    // Now 20 + 8 across and 4 + 0 down; the hint must follow the setters with no other call in
    // between.
    EXPECT_EQ(padded.sizeHint(), plain.sizeHint() + QSize(28, 4));
}

}  // namespace
}  // namespace tessary
