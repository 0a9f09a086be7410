/*
 * Drives the pan recogniser with synthetic mouse and touch events on a 300 by 300 widget and
 * compares the states it reports. The fixture's slot stores each reported state and, in the same
 * call, the translation read at that moment, so the two vectors stay parallel. GoogleTest builds a
 * fresh fixture for each test, so recordings never carry over.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <vector>

#include "Views/PanGestureRecognizer.h"

namespace tessary {
namespace {

using State = PanGestureRecognizer::State;

class PanFixture : public ::testing::Test {
protected:
    PanFixture() {
        view.resize(300, 300);
        pan = new PanGestureRecognizer(&view);
        QObject::connect(pan, &PanGestureRecognizer::panned, [this](State state) {
            states.push_back(state);
            translations.push_back(pan->translation());
        });
        view.show();
    }
    QWidget view;
    PanGestureRecognizer* pan;
    std::vector<State> states;
    std::vector<QPointF> translations;
};

TEST_F(PanFixture, ReportsBeganChangedEndedWithTheDisplacementSinceThePress) {
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&view, QPoint(90, 104));
    QTest::mouseMove(&view, QPoint(60, 120));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(55, 121));
    EXPECT_EQ(states, (std::vector<State>{State::began, State::changed, State::ended}));
    // Measured from the press at (100, 100), not from the previous move: (90, 104) gives (-10, 4),
    // (60, 120) gives (-40, 20) and the release at (55, 121) gives (-45, 21).
    EXPECT_EQ(translations, (std::vector<QPointF>{{-10, 4}, {-40, 20}, {-45, 21}}));
    EXPECT_EQ(pan->state(), State::possible) << "ready for the next pan";
}

TEST_F(PanFixture, WaitsForTheMinimumDistanceAndAsksBeforeBeginning) {
    pan->setMinimumDistance(10);
    int asked = 0;
    pan->setShouldBegin([&] {
        ++asked;
        return asked > 1;  // refuses the first pan only
    });
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&view, QPoint(106, 100));
    // 6 points is short of the 10 required, so the question is not asked yet; the next move, at
    // 12, is past it.
    EXPECT_EQ(asked, 0);
    QTest::mouseMove(&view, QPoint(112, 100));
    QTest::mouseMove(&view, QPoint(140, 100));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(140, 100));
    // The further move to 140 must not ask again: one refusal holds until the button is released.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(states.empty()) << "a refused pan reports nothing, even when it goes on moving";

    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&view, QPoint(100, 130));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(100, 130));
    // The counter is now 2, so this pan is allowed; its single move of 30 points begins it,
    // leaving no changed state before the end.
    EXPECT_EQ(states, (std::vector<State>{State::began, State::ended}));
}

TEST_F(PanFixture, OtherButtonsAreNotFingers) {
    QTest::mousePress(&view, Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseMove(&view, QPoint(50, 100));
    QTest::mouseRelease(&view, Qt::RightButton, {}, QPoint(50, 100));
    EXPECT_TRUE(states.empty());
}

TEST_F(PanFixture, DisablingTheViewCancelsARunningPan) {
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&view, QPoint(80, 100));
    view.setEnabled(false);
    // No event loop runs in between, so the cancellation is reported before setEnabled returns.
    EXPECT_EQ(states, (std::vector<State>{State::began, State::cancelled}));
    view.setEnabled(true);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(70, 100));
    EXPECT_EQ(states.size(), 2u) << "the rest of a cancelled sequence is ignored";
}

TEST_F(PanFixture, ATouchSequenceIsOnePan) {
    QPointingDevice* device = QTest::createTouchDevice();
    QTest::touchEvent(&view, device).press(3, QPoint(200, 200));
    QTest::touchEvent(&view, device).move(3, QPoint(150, 210));
    QTest::touchEvent(&view, device).move(3, QPoint(120, 220));
    QTest::touchEvent(&view, device).release(3, QPoint(120, 220));
    EXPECT_EQ(states, (std::vector<State>{State::began, State::changed, State::ended}));
    // From (200, 200) to (120, 220).
    EXPECT_EQ(translations.back(), QPointF(-80, 20));
}

}  // namespace
}  // namespace tessary
