/*
 * Checks the switch by clicking it in a real window and sampling the pixels of its track, and
 * checks separately that a switch which is not shown changes without sliding. The colour helpers
 * compare with a tolerance, so small rendering differences pass.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "Controllers/Setting/Switch.h"

namespace tessary::testing {
namespace {

// The track's colour at the end the knob has left.
QColor trackColour(Switch& s) {
    const QImage image = s.grab().toImage();
    // The knob covers one end, so the sample comes from the other: x 8 when checked, or 51 - 8 =
    // 43 when unchecked.
    const int x = s.isChecked() ? 8 : image.width() - 8;
    return image.pixelColor(x, image.height() / 2);
}

int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

TEST(SwitchTest, ClickSlidesTheKnobAndFillsTheTrack) {
    QWidget window;
    window.resize(200, 100);
    auto* s = new Switch(&window);
    s->move(20, 20);
    s->resize(s->sizeHint());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(s->size(), QSize(51, 31));
    EXPECT_LT(distance(trackColour(*s), Qt::white), 20);

    QSignalSpy toggled(s, &QAbstractButton::toggled);
    // The switch starts at (20, 20) and is 51 by 31, so this hits its left part and the later
    // click at x 60 its right part. Either side toggles it.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(30, 35));
    ASSERT_EQ(toggled.size(), 1);
    EXPECT_TRUE(toggled.at(0).at(0).toBool());
    EXPECT_TRUE(s->isSliding());
    EXPECT_LT(s->knobPosition(), 1.0);  // it slides rather than jumps
    QTRY_COMPARE_WITH_TIMEOUT(s->knobPosition(), 1.0, 2000);
    EXPECT_FALSE(s->isSliding());
    EXPECT_LT(distance(trackColour(*s), Switch::defaultOnTintColor()), 20);

    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(60, 35));
    EXPECT_FALSE(s->isChecked());
    QTRY_COMPARE_WITH_TIMEOUT(s->knobPosition(), 0.0, 2000);
    EXPECT_LT(distance(trackColour(*s), Qt::white), 20);
}

TEST(SwitchTest, OffScreenItTakesItsStateAtOnce) {
    Switch s;
    s.setChecked(true);
    EXPECT_EQ(s.knobPosition(), 1.0);
    EXPECT_FALSE(s.isSliding());
}

}  // namespace
}  // namespace tessary::testing
