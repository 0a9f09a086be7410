/*
 * Checks the geometry AnchorLayout works out from constraints on a 375 by 667 host. A test
 * declares constraints in makeConstraints() callbacks, calls settle() and compares the resulting
 * rectangles; some then change margins, size, text or constraints and settle again. QRect::right()
 * and bottom() lie one pixel inside the far edge, hence the added 1 or the use of left() +
 * width().
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include "Utilities/Extentions/AnchorLayout.h"
#include "Utilities/Extentions/SafeArea.h"

namespace tessary {
namespace {

class Screen : public ::testing::Test {
protected:
    Screen() {
        host.resize(375, 667);
        layout = AnchorLayout::of(&host);
    }
    // Needed after a change and before reading geometry. Posted events, such as layout requests,
    // are delivered between the two passes, so the second works with what they changed.
    void settle() {
        layout->activate();
        QCoreApplication::sendPostedEvents();
        layout->activate();
    }
    QWidget host;
    AnchorLayout* layout;
};

TEST_F(Screen, SafeAreaEdgesAreTheScreensContentsEdges) {
    host.setContentsMargins(0, 20, 0, 34);
    auto* table = new QWidget;
    layout->makeConstraints(table, [&](ConstraintMaker& make) {
        make.left().equalToSuperview();
        make.right().equalToSuperview();
        equalToSafeAreaTop(&host, make.top());
        // Negative offsets move up or left: the bottom edge lands at 667 - 34 - 50 = 583, which
        // leaves 563 of height below the top at 20.
        equalToSafeAreaBottom(&host, make.bottom()).offset(-50);
    });
    settle();
    // The table was made without a parent; declaring its constraints put it into the host.
    EXPECT_EQ(table->parentWidget(), &host);
    EXPECT_EQ(table->geometry(), QRect(0, 20, 375, 667 - 20 - 34 - 50));

    host.setContentsMargins(0, 64, 0, 0);  // e.g. under a navigation bar
    host.resize(400, 700);
    settle();
    EXPECT_EQ(table->geometry(), QRect(0, 64, 400, 700 - 64 - 50));
}

TEST_F(Screen, CentredLabelShrinksToStayInsideItsBounds) {
    auto* label = new QLabel(QStringLiteral("short"));
    layout->makeConstraints(label, [&](ConstraintMaker& make) {
        make.top().equalTo(&host).offset(140);
        make.left().greaterThanOrEqualTo(&host).offset(32);
        make.right().lessThanOrEqualTo(&host).offset(-32);
        make.centerX().equalTo(&host);
    });
    settle();
    const QSize natural = label->sizeHint();
    EXPECT_EQ(label->geometry().size(), natural);
    // QRect::center() rounds down to a whole pixel, up to one short of the middle, hence the half
    // added and the tolerance of 1 around 375 / 2.
    EXPECT_NEAR(label->geometry().center().x() + 0.5, 187.5, 1);
    EXPECT_EQ(label->y(), 140);

    label->setText(QString(200, QLatin1Char('w')));  // far wider than the screen
    settle();
    // Both limits are now reached: 311 pixels, from 32 to 343.
    EXPECT_EQ(label->geometry().left(), 32);
    EXPECT_EQ(label->geometry().left() + label->width(), 375 - 32);
}

TEST_F(Screen, ChainsSizesCentresAndWrappedHeights) {
    auto* word = new QLabel(QStringLiteral("Hello"));
    auto* speak = new QWidget;
    // Four m's become three and a space: 15 short words, which gives the label places to wrap.
    auto* meaning = new QLabel(QString(60, QLatin1Char('m')).replace(QLatin1String("mmmm"), QLatin1String("mmm ")));
    meaning->setWordWrap(true);
    layout->makeConstraints(word, [&](ConstraintMaker& make) {
        make.top().equalTo(&host).offset(100);
        make.centerX().equalTo(&host);
    });
    // Declared before the view it refers to: the layout works that one out first.
    layout->makeConstraints(meaning, [&](ConstraintMaker& make) {
        make.top().equalTo(anchor(speak, Attribute::bottom)).offset(10);
        make.centerX().equalTo(word);
        make.width().lessThanOrEqualTo(120);
    });
    layout->makeConstraints(speak, [&](ConstraintMaker& make) {
        make.top().equalTo(anchor(word, Attribute::bottom)).offset(10);
        make.width().equalTo(32);
        make.height().equalTo(32);
        make.centerX().equalTo(word);
    });
    settle();
    // A width of 32 centred on 187.5 begins at 171.5, expected here as 172.
    EXPECT_EQ(speak->geometry(), QRect(172, word->geometry().bottom() + 1 + 10, 32, 32));
    EXPECT_EQ(meaning->y(), speak->geometry().bottom() + 1 + 10);
    EXPECT_EQ(meaning->width(), 120);
    EXPECT_EQ(meaning->height(), meaning->heightForWidth(120));
    EXPECT_GT(meaning->height(), word->height()) << "wraps onto several lines";

    // Remaking replaces; deleting a child leaves the others placed.
    layout->remakeConstraints(speak, [&](ConstraintMaker& make) {
        make.top().equalTo(&host).offset(5);
        make.left().equalTo(&host).offset(5);
        make.width().equalTo(10);
        make.height().equalTo(10);
    });
    settle();
    EXPECT_EQ(speak->geometry(), QRect(5, 5, 10, 10));
    // speak was tied to word until the remake; now it refers to the host alone, so it must keep
    // its place.
    delete word;
    settle();
    EXPECT_EQ(layout->count(), 2);
    EXPECT_EQ(speak->geometry(), QRect(5, 5, 10, 10));
}

TEST_F(Screen, PinnedEdgesStretchAndMultipliersScale) {
    auto* bar = new QWidget;
    layout->makeConstraints(bar, [&](ConstraintMaker& make) {
        make.left().equalTo(&host).offset(10);
        make.right().equalTo(&host).offset(-10);
        make.bottom().equalTo(&host);
        make.height().equalTo(anchor(&host, Attribute::height)).multipliedBy(0.1);
    });
    settle();
    // A tenth of 667 is 66.7, expected as 67; the width is 375 - 10 - 10.
    EXPECT_EQ(bar->geometry(), QRect(10, 667 - 67, 355, 67));
}

}  // namespace
}  // namespace tessary
