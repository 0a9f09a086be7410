/*
 * Checks how a word-wrapping label sizes itself under a width cap, and that it does its costly
 * work once per change. The label counts the layouts and the pictures it has made; the fixture's
 * helpers take either counter as a function and check that it stands still across repaints and
 * goes up after each change. Since a counter cannot show that the result is right, each change is
 * also compared pixel by pixel with a new label given the same settings.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <functional>
#include <vector>

#include "Utilities/Extentions/AnchorLayout.h"
#include "tests/ui/InkBounds.h"
#include "Views/TextLabel.h"

namespace tessary {
namespace {

using testing::inkBounds;
using testing::renderedAt;

const QString kLong = QStringLiteral(
    "a statement or account describing something that happened, told in enough words to need more than one line");

QFont lightFont() {
    QFont font(QStringLiteral("Open Sans"));
    font.setPixelSize(17);
    return font;
}

// A card-like host: the label centred, at most 300 points wide.
class CappedLabel : public ::testing::Test {
protected:
    CappedLabel() {
        host.resize(375, 667);
        label = new TextLabel;
        label->setWordWrap(true);
        label->setFont(lightFont());
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("background: white; color: black"));
        AnchorLayout::of(&host)->makeConstraints(label, [&](ConstraintMaker& make) {
            make.top().equalToSuperview().offset(100);
            make.centerX().equalToSuperview();
            make.width().lessThanOrEqualTo(300);
        });
    }
    // Brings the layout to rest without waiting for the event loop. Activating it can resize the
    // label and post further events; these are delivered, and the second activation takes up
    // whatever they invalidated. Reading sizes or pixels before this could catch a stale geometry.
    void settle() {
        host.layout()->invalidate();
        host.layout()->activate();
        QCoreApplication::sendPostedEvents();
        host.layout()->activate();
    }
    // The label as it shows now, and a label made afresh with the same settings.
    QImage shown() const { return label->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Copies whatever the changes in these tests can alter: font, alignment, style sheet, text and
    // size. A new kind of change needs its property copied here too, or the comparison fails
    // although the label drew correctly. Both images are converted to one format without alpha, so
    // only the colours are compared.
    QImage shownAfresh() const {
        TextLabel fresh;
        fresh.setWordWrap(true);
        fresh.setFont(label->font());
        fresh.setAlignment(label->alignment());
        fresh.setStyleSheet(label->styleSheet());
        fresh.setText(label->text());
        fresh.resize(label->size());
        return fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // A change to how the text looks.
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Shown with the long text, then repainted: `made` (layouts or pictures so far) does not move.
    void expectRepaintsReuse(const std::function<int()>& made, const char* what) {
        label->setText(kLong);
        settle();
        host.show();
        QCoreApplication::processEvents();
        label->repaint();
        // The baseline is taken after the first show and one repaint, so the work of drawing for
        // the first time is not held against the repaints that follow.
        const int settled = made();
        for (int frame = 0; frame < 10; ++frame) label->repaint();
        host.repaint();
        EXPECT_EQ(made(), settled) << what;
    }
    // Each change makes `made` go up and shows the pixels of a label made with it: never stale.
    void expectEachChangeDrawn(const std::vector<Change>& changes, const std::function<int()>& made) {
        // The changes pile up on one label, each applied over those before it, so the counter is
        // read anew for every step and the fresh label receives the sum of them.
        for (const Change& change : changes) {
            const int before = made();
            change.apply();
            settle();
            EXPECT_GT(made(), before) << change.what;
            EXPECT_EQ(shown(), shownAfresh()) << change.what << ": same pixels as a label made with it";
        }
    }

    QWidget host;
    TextLabel* label;
};

TEST_F(CappedLabel, UsesTheWholeWidthItIsAllowedAndNoMore) {
    const qreal lineSpacing = QFontMetricsF(lightFont()).lineSpacing();
    struct Case {
        QString text;
        bool wraps;
    };
    // The short text must stay narrower than the cap, while the long one must reach it exactly.
    for (const Case& c : {Case{QStringLiteral("to happen"), false}, Case{kLong, true}}) {
        label->setText(c.text);
        settle();
        const QImage image = label->grab().toImage();
        const QRect ink = inkBounds(image, Qt::white);
        ASSERT_FALSE(ink.isEmpty()) << c.text.toStdString();
        if (c.wraps) {
            EXPECT_EQ(label->width(), 300) << "wraps at the cap, not at a narrower guess";
            EXPECT_GT(ink.width(), 250) << "its lines fill the width";
            // The rounded quotient of height and line spacing gives the number of lines.
            const int lines = qRound(label->height() / lineSpacing);
            EXPECT_GE(lines, 2);
            // The height must belong to the final width; one computed for another width would clip
            // the text or leave a gap.
            EXPECT_EQ(label->height(), label->heightForWidth(300));
        } else {
            EXPECT_EQ(label->width(), label->sizeHint().width()) << "as wide as its one line";
            EXPECT_LT(label->width(), 300);
            EXPECT_NEAR(label->height(), lineSpacing, 1.0) << "one line, the font's line spacing";
        }
        EXPECT_EQ(label->geometry().center().x(), host.rect().center().x()) << "centred";
    }
}

TEST_F(CappedLabel, LaysItsTextOutOncePerTextFontAndWidth) {
    expectRepaintsReuse([&] { return label->layouts(); }, "repaints reuse the layout");

    // Every change that shapes the text is drawn: the label never shows a stale layout.
    const std::vector<Change> changes{
        {"text",
         [&] { label->setText(QStringLiteral("something else entirely, also long enough to wrap twice over")); }},
        {"font",
         [&] {
             QFont bigger = lightFont();
             bigger.setPixelSize(22);
             label->setFont(bigger);
         }},
        {"width", [&] { label->setFixedWidth(200); }},
    };
    // Colour and alignment are absent from this list and appear in the one for pictures, where the
    // look counts and not just the shape of the lines.
    expectEachChangeDrawn(changes, [&] { return label->layouts(); });
}

TEST_F(CappedLabel, DrawsItsPictureOncePerLookAndRatio) {
    expectRepaintsReuse([&] { return label->pictures(); }, "repaints copy the picture");

    // Every change to how the text looks is drawn: the label never shows a stale picture.
    const std::vector<Change> changes{
        {"text", [&] { label->setText(QStringLiteral("un texte tout autre, assez long pour tenir sur deux lignes")); }},
        {"colour", [&] { label->setStyleSheet(QStringLiteral("background: white; color: #2255AA")); }},
        {"font",
         [&] {
             QFont bolder = lightFont();
             bolder.setWeight(QFont::Bold);
             label->setFont(bolder);
         }},
        {"alignment", [&] { label->setAlignment(Qt::AlignRight | Qt::AlignVCenter); }},
        {"width", [&] { label->setFixedWidth(220); }},
    };
    expectEachChangeDrawn(changes, [&] { return label->pictures(); });

    // Another device pixel ratio (the window moved to another screen) draws the text again at
    // that ratio (the picture's own tests show it matches drawing directly there).
    auto renderAt = [&](qreal ratio) { return renderedAt(*label, ratio, Qt::white); };
    // Rendered before the counter is read, so a picture made for ratio 1 is not counted as one
    // made for ratio 3.
    const QRect inkAtOne = inkBounds(renderAt(1), Qt::white);
    const int before = label->pictures();
    const QImage atThree = renderAt(3);
    EXPECT_EQ(label->pictures(), before + 1) << "drawn again at the new ratio";
    renderAt(3);
    EXPECT_EQ(label->pictures(), before + 1) << "and copied after that";
    const QRect inkAtThree = inkBounds(atThree, Qt::white);
    // Ink bounds at ratio 1 are whole pixels, and multiplying by 3 multiplies their rounding too:
    // the 6 allows for 2 such pixels in height, and the 9 below for 3 in width.
    EXPECT_NEAR(inkAtThree.height(), 3 * inkAtOne.height(), 6);
    EXPECT_NEAR(inkAtThree.width(), 3 * inkAtOne.width(), 9);
}

TEST(TextLabel, OneLineLabelKeepsItsTextOnOneLine) {
    TextLabel label;
    label.setFont(lightFont());
    label.setText(QStringLiteral("🇺🇸 English"));
    const QSize hint = label.sizeHint();
    // Without word wrap the height does not depend on the width, so a layout can rely on the size
    // hint alone.
    EXPECT_FALSE(label.hasHeightForWidth());
    EXPECT_NEAR(hint.height(), QFontMetricsF(lightFont()).lineSpacing(), 4)
        << "one line (a flag may be a little taller)";
    // Wider than the word alone, so the flag and the space are part of the measured width.
    EXPECT_GT(hint.width(), QFontMetricsF(lightFont()).horizontalAdvance(QStringLiteral("English")));
    label.setText(QString());
    // An empty label asks for no room at all, not for the height of a blank line.
    EXPECT_EQ(label.sizeHint(), QSize(0, 0));
}

}  // namespace
}  // namespace tessary
