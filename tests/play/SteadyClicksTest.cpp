/*
 * Sends synthetic mouse events to the play screen and checks which of them count as a click on a
 * control and which as a swipe of the card. A fresh PlayHarness is built for each test or loop
 * pass, so a bounce, a pick or an open alert cannot leak into the next check. shakyClick supplies
 * the wobble that must stay a click, while the last test walks the pointer a full 12 points away
 * to force the swipe.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/ui/AlertController.h"
#include "Views/TextLabel.h"
#include "Controllers/Play/FitLabel.h"
#include "tests/play/PlayHarness.h"

namespace tessary::testing {
namespace {

// The card on show at the start reads "hello", which neither entry holds, so a label that still
// says "hello" proves that no catalogue word came in.
const char* kCatalogue = R"json([
  {"id":"1","word":"Occur","type":"(v)","english_mean":"To Happen","eg":"Most accidents Occur at home."},
  {"id":"2","word":"data","type":"(n)","english_mean":"facts"}
])json";

// A press, a few moves `jitter` away and back, and the release: a hand that is not quite still.
void shakyClick(QWindow* window, QPoint at, QPoint jitter) {
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    // With a jitter of (3, 0) the pointer visits +3, -3 and +3, so it travels 6 points between
    // moves yet is never more than 3 from the press.
    QTest::mouseMove(window, at + jitter, 5);
    QTest::mouseMove(window, at - jitter, 5);
    QTest::mouseMove(window, at + jitter, 5);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at + jitter, 5);
    QCoreApplication::processEvents();
}

// Clicks on the card's controls with a 3-point wobble do what the control does and never move
// the card; a 12-point drag from the same place is a swipe.
TEST(SteadyClicks, WobblyClicksOnTheCardsControlsLeaveTheCardWhereItIs) {
    struct Case {
        const char* control;
        QWidget* (*view)(PlayViewController&);
    };
    const Case cases[] = {
        {"wordLabel", [](PlayViewController& p) -> QWidget* { return p.wordLabel(); }},
        {"speakButton", [](PlayViewController& p) -> QWidget* { return p.speakButton(); }},
        {"languageLabel", [](PlayViewController& p) -> QWidget* { return p.languageLabel(); }},
        {"saveButton", [](PlayViewController& p) -> QWidget* { return p.saveButton(); }},
        {"card", [](PlayViewController& p) -> QWidget* { return p.egLabel(); }},
    };
    for (const Case& c : cases) {
        for (const QPoint jitter : {QPoint(3, 0), QPoint(-3, 2), QPoint(0, 3)}) {
            PlayHarness h(kCatalogue);
            ASSERT_EQ(h.player->wordLabel()->text(), "hello");
            QWidget* target = c.view(*h.player);
            ASSERT_TRUE(target->isVisible()) << c.control;
            // The colour and the history length are taken before the click, as the baseline for
            // the checks after it.
            const QColor card = h.player->sexyArcView()->primaryColor();
            const std::size_t history = h.player->engine().previousArray().size();

            shakyClick(h.handle(), h.centreOf(target), jitter);
            // A click on the language label opens an alert, so it is cancelled before the card is
            // checked; where no alert is shown there is nothing to close.
            if (auto* sheet = Overlay::shown<AlertController>(h.window.get())) sheet->choose("Cancel");

            EXPECT_EQ(h.player->wordLabel()->text(), "hello") << c.control;
            EXPECT_EQ(h.player->engine().previousArray().size(), history) << c.control;
            EXPECT_EQ(h.player->sexyArcView()->primaryColor(), card) << c.control;
            EXPECT_FALSE(h.player->sexyArcView()->isBounced()) << c.control;
        }
    }
}

TEST(SteadyClicks, TheWobblyClickStillDoesWhatTheControlDoes) {
    PlayHarness h(kCatalogue);
    // Drops whatever was recorded while the screen was built, so that the count of 2 below stands
    // for the two clicks alone.
    h.audio.clear();
    shakyClick(h.handle(), h.centreOf(h.player->wordLabel()), {3, 0});
    shakyClick(h.handle(), h.centreOf(h.player->speakButton()), {0, -3});
    EXPECT_EQ(h.audio.size(), 2u) << "the word and the speaker each replayed once";
    shakyClick(h.handle(), h.centreOf(h.player->languageLabel()), {-3, 0});
    EXPECT_NE(Overlay::shown<AlertController>(h.window.get()), nullptr) << "the language picker opens";
}

TEST(SteadyClicks, ATwelvePointDragFromTheWordSwipes) {
    for (const int dx : {-12, 12}) {
        PlayHarness h(kCatalogue);
        // The swipe to the left is expected to bring "data", the catalogue entry at index 1.
        h.picks = {1};
        const std::size_t history = h.player->engine().previousArray().size();
        const QPoint start = h.centreOf(h.player->wordLabel());
        QTest::mousePress(h.handle(), Qt::LeftButton, {}, start);
        // Multiplying before dividing keeps the steps exact: 3, 6, 9 and 12 points for dx = 12,
        // and the same with a minus sign for -12.
        for (int i = 1; i <= 4; ++i) QTest::mouseMove(h.handle(), start + QPoint(dx * i / 4, 0), 5);
        QTest::mouseRelease(h.handle(), Qt::LeftButton, {}, start + QPoint(dx, 0), 5);
        EXPECT_TRUE(h.player->sexyArcView()->isBounced()) << dx;
        // Both directions must bounce the card, but only the leftward one is checked for a new
        // word and a history one longer.
        if (dx < 0) {
            EXPECT_EQ(h.player->wordLabel()->text(), "data") << "right to left: the next card";
            EXPECT_EQ(h.player->engine().previousArray().size(), history + 1);
        }
        h.finishBounce();
    }
}

}  // namespace
}  // namespace tessary::testing
