/*
 * Drives a SexyArcView with synthetic mouse and touch input and checks its geometry, its colours,
 * its rendered pixels and what it tells its delegate. Most tests share a fixture that installs a
 * hand-driven frame ticker and a counting colour picker, so a bounce advances when the test ticks
 * it and the colours repeat from run to run. The usual path is press, moves, release, then ticks
 * until the bounce ends. A test that swipes again has to run the bounce out first, because the
 * view refuses pans while it is bouncing.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPointingDevice>
#include <QScreen>
#include <QTest>
#include <string>
#include <type_traits>
#include <vector>

#include "Utilities/Extentions/PaletteColor.h"
#include "tests/ui/PaletteOf.h"
#include "Views/SexyArcView.h"

namespace tessary {
namespace {

using testing::paletteOf;

// The view takes no parent in its constructor; code that wants one calls setParent afterwards, as
// the test with a widget behind the card does.
static_assert(std::is_default_constructible_v<SexyArcView>);
static_assert(!std::is_constructible_v<SexyArcView, QWidget*>);

// Records the reports in order and answers the may-begin question.
class RecordingArcDelegate final : public SexyArcViewDelegate {
public:
    // The question is logged before it is answered, so a refused pan still leaves "shouldBegin" in
    // the events.
    bool arcViewShouldBeginSwipe() override {
        events.push_back("shouldBegin");
        return allowPans;
    }
    void arcViewDidSwipe(Direction direction) override {
        events.push_back(direction == Direction::right ? "swipe right" : "swipe left");
    }
    void arcViewDidFinishBounce() override { events.push_back("bounce finished"); }

    // Nothing in the fixture empties this list; a test that makes several pans clears it itself
    // before comparing.
    std::vector<std::string> events;
    bool allowPans = true;
};

using Events = std::vector<std::string>;

// The view at phone size with its time and its colours under the test's control. Each test gets a
// new fixture, so the picker starts again from its first choice and the card from its first
// colours.
class ArcOnPhone : public ::testing::Test {
protected:
    void SetUp() override {
        // The raw pointer is taken before the move because the view owns the ticker from then on.
        // The tests keep using the pointer to push frames through, so the view must not be given
        // another ticker meanwhile.
        auto manual = std::make_unique<ManualFrameTicker>();
        ticker = manual.get();
        view.setFrameTicker(std::move(manual));
        view.setPaletteColorSource([this] { return picker.next(); });
        view.setDelegate(&delegate);
        view.resize(375, 667);
        view.show();
        // Pixels and input need a window that is really up. A fatal failure here makes googletest
        // skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // A whole pan with the mouse: press, moves in `steps` equal parts, release at the end point.
    void drag(QPoint from, QPoint to, int steps = 4, bool release = true) {
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        // The offsets are measured from the start, so the last move lands exactly on `to`. A drag
        // of -100 in 4 steps visits -25, -50, -75 and -100. Events are processed after each move
        // so that pending repaints happen along the way, not all at the end.
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(&view, from + (to - from) * i / steps);
            QCoreApplication::processEvents();
        }
        // With `release` false the button stays down and the pan stays open, which lets a test
        // look at the bent card before the lift.
        if (release) QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    }

    // Frames at 60 Hz until the bounce stops (at most a second's worth).
    int runBounce() {
        // The count is returned so that a test can pin the bounce's length; the cap of 60 keeps a
        // bounce that never stops from hanging the run.
        int frames = 0;
        while (ticker->isRunning() && frames < 60) {
            ticker->advance(1.0 / 60);
            ++frames;
        }
        return frames;
    }

    // grab() renders the widget anew, so this shows what the view would paint now, not what
    // earlier repaints left on the screen. The coordinates are image pixels, equal to the view's
    // points at a pixel ratio of 1.
    QColor pixel(int x, int y) { return view.grab().toImage().pixelColor(x, y); }

    // Half of 375 by 667, rounded down to whole points.
    static constexpr QPoint middle{187, 333};
    SexyArcView view;
    ManualFrameTicker* ticker = nullptr;
    RecordingArcDelegate delegate;
    // Stands in for chance with a counter: successive calls with a bound of 3 give 0, 1, 2, 0. The
    // counter lives inside the lambda, hence `mutable`.
    PaletteColorPicker picker{[n = std::size_t{0}](std::size_t bound) mutable { return n++ % bound; }};
};

TEST_F(ArcOnPhone, RestsAsARectangleInsideFivePointMargins) {
    // At rest the centre lies on the card's right edge, 375 - 5 = 370, at half the height, 667 / 2
    // = 333.5. The samples below sit on either side of the margins: 2 and 372 are outside the
    // card, 7 and 367 inside.
    EXPECT_EQ(view.arc().center(), (ArcPoint{370, 333.5}));
    const QImage image = view.grab().toImage();
    EXPECT_EQ(image.pixelColor(2, 333), QColor(0x1F, 0x21, 0x24));
    EXPECT_EQ(image.pixelColor(7, 333), QColor(0x4A, 0x90, 0xE2));
    EXPECT_EQ(image.pixelColor(367, 10), QColor(0x4A, 0x90, 0xE2));
    EXPECT_EQ(image.pixelColor(372, 660), QColor(0x1F, 0x21, 0x24));
    EXPECT_FALSE(view.isTicking());
}

TEST_F(ArcOnPhone, MouseDragBendsTheCardAndTheLiftReportsTheSwipe) {
    drag(middle, middle + QPoint(-100, 0), 4, false);
    // The centre moves by the whole drag: 370 - 100 = 270, and its height stays because the drag
    // was level.
    EXPECT_EQ(view.arc().center(), (ArcPoint{270, 333.5}));
    EXPECT_EQ(delegate.events, (Events{"shouldBegin"}));
    // The right edge's deepest point is 75 points in: the surround shows there.
    EXPECT_EQ(pixel(300, 333), QColor(0x1F, 0x21, 0x24));
    // The edge is at 370 - 75 = 295 here, so 290 is still card although 300 is not. The edge does
    // not reach the centre at 270.
    EXPECT_EQ(pixel(290, 333), QColor(0x4A, 0x90, 0xE2));
    EXPECT_EQ(pixel(300, 5), QColor(0x4A, 0x90, 0xE2)) << "the edge bends only near the finger's height";

    // Dragging to the left is reported as "swipe right"; the reported direction is the opposite of
    // the finger's.
    QTest::mouseRelease(&view, Qt::LeftButton, {}, middle + QPoint(-100, 0));
    EXPECT_EQ(delegate.events, (Events{"shouldBegin", "swipe right"})) << "reported at the lift";
    EXPECT_TRUE(view.isBounced());
    EXPECT_TRUE(view.isTicking());

    EXPECT_EQ(runBounce(), 24);  // 0.4 s at 60 Hz
    EXPECT_EQ(delegate.events, (Events{"shouldBegin", "swipe right", "bounce finished"}));
    EXPECT_FALSE(view.isBounced());
    EXPECT_FALSE(view.isTicking()) << "frames run only while bouncing";
    // The height settles at 353.5, which is 20 below the first layout's 333.5. The next test ends
    // its drag at another height and arrives at the same value.
    EXPECT_EQ(view.arc().center(), (ArcPoint{370, 353.5}));
}

TEST_F(ArcOnPhone, TheBulgeSpringsPastRestAndBackFrameByFrame) {
    drag(middle, middle + QPoint(-100, 40));
    std::vector<double> xs;
    while (ticker->isRunning()) {
        ticker->advance(1.0 / 60);
        xs.push_back(view.arc().center().x);
        // The size is read after the push, so it is the number of the current frame. For 23 frames
        // the height stays where the finger left it, 333.5 + 40 = 373.5, and the 24th frame sets
        // the resting height.
        EXPECT_EQ(view.arc().center().y, xs.size() < 24 ? 373.5 : 353.5);
    }
    // Fatal, because the lines below dereference the largest element and read the last one, which
    // an empty vector does not have.
    ASSERT_EQ(xs.size(), 24u);
    // The centre starts the bounce at 270, so a value above 390 means it swung more than 20 points
    // beyond the resting 370.
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 390) << "overshoots rest";
    EXPECT_EQ(xs.back(), 370);
}

// A click that wobbles a few points leaves the card alone: not asked, not bent, not recoloured.
TEST_F(ArcOnPhone, JitterUnderTheSlopIsNoPan) {
    const QColor card = view.primaryColor();
    // The moves go to one side of the press, across to the other and back, so two moves can be 18
    // points apart while none is more than about 9.2 from the press. This pins the slop to the
    // distance from the press, not to the path travelled. The last pair also shows that the two
    // axes are not simply added: 6 + 7 is 13, yet a straight move of 12 does start a pan in the
    // next test.
    for (const QPoint jitter :
         {QPoint(3, 0), QPoint(-3, 0), QPoint(0, 3), QPoint(2, -2), QPoint(9, 0), QPoint(-6, 7)}) {
        QTest::mousePress(&view, Qt::LeftButton, {}, middle);
        QTest::mouseMove(&view, middle + jitter);
        QTest::mouseMove(&view, middle - jitter);
        QTest::mouseMove(&view, middle + jitter);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, middle + jitter);
        EXPECT_TRUE(delegate.events.empty()) << jitter.x() << "," << jitter.y();
        EXPECT_EQ(view.arc().center(), (ArcPoint{370, 333.5}));
        EXPECT_EQ(view.primaryColor(), card);
        EXPECT_FALSE(view.isTicking());
    }
    QTest::mouseClick(&view, Qt::LeftButton, {}, middle);
    EXPECT_TRUE(delegate.events.empty());
}

// Past the slop a pan begins, and its direction comes from where the pointer finally is.
TEST_F(ArcOnPhone, DirectionOfShortPans) {
    struct Case {
        std::vector<QPoint> path;  // moves from the press; the release is at the last one
        const char* expected;
    };
    // Each path's first move is at least 12 points away, enough to begin the pan, and coming back
    // close to the press afterwards does not cancel it. The sign of the final horizontal offset
    // decides: above zero gives "swipe left", zero or below gives "swipe right".
    const Case cases[] = {
        {{{-12, 0}}, "swipe right"},         {{{12, 0}}, "swipe left"},
        {{{0, 30}}, "swipe right"},          // no horizontal movement: the next card
        {{{-12, 0}, {1, 0}}, "swipe left"},  // ends 1 point right of the press
        {{{12, 0}, {-1, 0}}, "swipe right"}, {{{12, 0}, {0, 0}}, "swipe right"},  // ends where it began
        {{{120, -10}}, "swipe left"},
    };
    for (const Case& c : cases) {
        delegate.events.clear();
        QTest::mousePress(&view, Qt::LeftButton, {}, middle);
        for (QPoint p : c.path) QTest::mouseMove(&view, middle + p);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, middle + c.path.back());
        // One question and one report, however many moves the path has. It is fatal because the
        // next line reads the second event.
        ASSERT_EQ(delegate.events.size(), 2u) << c.path.front().x() << "," << c.path.front().y();
        EXPECT_EQ(delegate.events[1], c.expected) << c.path.back().x() << "," << c.path.back().y();
        // Without this the next case's press would fall into the bounce and be refused.
        runBounce();
    }
}

TEST_F(ArcOnPhone, PansAreRefusedDuringTheBounceAndAllowedAfterIt) {
    drag(middle, middle + QPoint(-80, 0));
    // A quarter of the way through the 0.4 s bounce, so the centre is in motion and any
    // disturbance by the second drag would show.
    ticker->advance(0.1);
    const ArcPoint during = view.arc().center();
    delegate.events.clear();
    drag(middle, middle + QPoint(-150, 0));
    EXPECT_TRUE(delegate.events.empty()) << "not even asked: the view refuses on its own";
    // A tick of no length lets the view run a frame without moving time on, so the centre must be
    // where it was before the refused drag.
    ticker->advance(0);
    EXPECT_EQ(view.arc().center(), during);

    runBounce();
    // Drops the "bounce finished" that the run above has just added.
    delegate.events.clear();
    drag(middle, middle + QPoint(60, 0));
    EXPECT_EQ(delegate.events, (Events{"shouldBegin", "swipe left"}));
}

TEST_F(ArcOnPhone, ADelegateCanRefuseAPan) {
    delegate.allowPans = false;
    const QColor card = view.primaryColor();
    // The drag makes four moves, yet the delegate is asked once: after a refusal the rest of that
    // drag is ignored.
    drag(middle, middle + QPoint(-100, 0));
    EXPECT_EQ(delegate.events, (Events{"shouldBegin"}));
    EXPECT_EQ(view.arc().center().x, 370);
    EXPECT_EQ(view.primaryColor(), card);
    EXPECT_FALSE(view.isTicking());
}

TEST_F(ArcOnPhone, ColoursOverThreeSwipes) {
    EXPECT_EQ(view.primaryColor(), QColor(0x4A, 0x90, 0xE2));
    EXPECT_EQ(view.surroundColor(), QColor(0x1F, 0x21, 0x24));
    std::vector<QColor> surrounds;
    for (int swipe = 0; swipe < 3; ++swipe) {
        drag(middle, middle + QPoint(-100, 0));
        surrounds.push_back(view.surroundColor());
        // The first swipe brings in a colour seen in neither place before. After that the card
        // takes the colour that surrounded it one swipe earlier, so the surround of swipe 0 is the
        // card of swipe 1.
        EXPECT_EQ(view.primaryColor(), swipe == 0 ? QColor(0xB7, 0x1C, 0x1C) : surrounds[swipe - 1]);
        EXPECT_EQ(view.bgrColor(), view.surroundColor());
        // No tick has run since the release, so the card is still fully bent and x 300 lies in the
        // surround.
        EXPECT_EQ(pixel(100, 333), view.primaryColor());
        EXPECT_EQ(pixel(300, 333), view.surroundColor());
        runBounce();
    }
    // Neighbouring swipes must differ in palette; the first and third are not compared, since a
    // palette may return after one swipe in between.
    EXPECT_NE(paletteOf(surrounds[0]), paletteOf(surrounds[1]));
    EXPECT_NE(paletteOf(surrounds[1]), paletteOf(surrounds[2]));
}

TEST_F(ArcOnPhone, SurroundPalettesNeverRepeatTwiceInARowWithTheSharedPicker) {
    view.setPaletteColorSource({});
    SexyArcView real;  // uses randomPaletteColor()
    auto manual = std::make_unique<ManualFrameTicker>();
    ManualFrameTicker* realTicker = manual.get();
    real.setFrameTicker(std::move(manual));
    real.resize(200, 300);
    real.show();
    // Not a palette index, as those are checked to be 0 or more, so the first swipe has nothing to
    // clash with.
    int previous = -1;
    // The choice is random here, so many swipes are made to give a repeat the chance to turn up.
    for (int swipe = 0; swipe < 25; ++swipe) {
        QTest::mousePress(&real, Qt::LeftButton, {}, QPoint(100, 150));
        QTest::mouseMove(&real, QPoint(60, 150));
        QTest::mouseRelease(&real, Qt::LeftButton, {}, QPoint(60, 150));
        const int palette = paletteOf(real.surroundColor());
        ASSERT_GE(palette, 0);
        EXPECT_NE(palette, previous) << "swipe " << swipe;
        previous = palette;
        // Longer than the 0.4 s bounce, so one tick ends it. The check after it is fatal because
        // an unfinished bounce would refuse the next swipe, leave the surround as it was and look
        // like a repeated palette.
        realTicker->advance(0.5);
        ASSERT_FALSE(real.isBounced());
    }
}

TEST_F(ArcOnPhone, TouchPansWorkLikeTheMouse) {
    QPointingDevice* screen = QTest::createTouchDevice();
    // Each of these temporaries sends its event when it is destroyed at the end of the statement,
    // so the press, the moves and the release arrive one by one.
    QTest::touchEvent(&view, screen).press(0, middle);
    QTest::touchEvent(&view, screen).move(0, middle + QPoint(-40, 0));
    QTest::touchEvent(&view, screen).move(0, middle + QPoint(-90, 20));
    // The offset is the finger's distance from the press, not a sum of the moves: 370 - 90 = 280
    // and 333.5 + 20 = 353.5.
    EXPECT_EQ(view.arc().center(), (ArcPoint{280, 353.5}));
    QTest::touchEvent(&view, screen).release(0, middle + QPoint(-90, 20));
    EXPECT_EQ(delegate.events, (Events{"shouldBegin", "swipe right"}));
}

TEST_F(ArcOnPhone, AnInterruptedPanPutsTheCardBackWithoutASwipe) {
    drag(middle, middle + QPoint(-100, 0), 4, false);
    // Hiding the view takes the pan away while the button is still down. The card returns at once,
    // with no bounce to wait for.
    view.hide();
    EXPECT_EQ(view.arc().center().x, 370);
    EXPECT_FALSE(view.isBounced());
    EXPECT_EQ(delegate.events, (Events{"shouldBegin"}));
    // The late release finds no pan open and must not be reported as a swipe.
    QTest::mouseRelease(&view, Qt::LeftButton, {}, middle);
    EXPECT_EQ(delegate.events, (Events{"shouldBegin"}));
}

TEST_F(ArcOnPhone, ResizingAtRestKeepsTheCardARectangle) {
    view.resize(500, 400);
    QCoreApplication::processEvents();
    // The resting centre follows the new width, 500 - 5 = 495, and the two samples lie 3 points
    // inside and 2 points outside that edge.
    EXPECT_EQ(view.arc().center().x, 495);
    EXPECT_EQ(pixel(492, 200), QColor(0x4A, 0x90, 0xE2));
    EXPECT_EQ(pixel(497, 200), QColor(0x1F, 0x21, 0x24));
}

// What reached the screen after many partial repaints equals a full repaint of the same state.
TEST_F(ArcOnPhone, PartialRepaintsLeaveNoTrails) {
    QTest::mousePress(&view, Qt::LeftButton, {}, middle);
    // The points jump between left and right and between high and low, so each repaint has to
    // clear an edge of a different shape.
    const QPoint path[] = {{-30, 0}, {-120, 50}, {-60, -80}, {40, 10}, {-150, 100}};
    for (QPoint p : path) {
        QTest::mouseMove(&view, middle + p);
        // Gives the event loop time to paint this state; without the wait several moves could
        // merge into one repaint.
        QTest::qWait(5);
    }
    QTest::mouseRelease(&view, Qt::LeftButton, {}, middle + path[4]);
    // Ten frames of 24 stop in mid-bounce, while the card is still changing shape.
    for (int i = 0; i < 10; ++i) {
        ticker->advance(1.0 / 60);
        QTest::qWait(5);
    }
    QTest::qWait(20);
    // This reads the pixels of the window on the screen, while grab() below paints the whole view
    // again. Both are converted to a format without alpha, so the comparison is of colours alone.
    const QImage onScreen = view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage fresh = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(onScreen.size(), fresh.size());
    int differing = 0;
    for (int y = 0; y < fresh.height(); ++y)
        for (int x = 0; x < fresh.width(); ++x)
            if (onScreen.pixel(x, y) != fresh.pixel(x, y)) ++differing;
    // Both images come from the same view in the same state, so no allowance is made.
    EXPECT_EQ(differing, 0);
}

// Records the mouse presses that reach it.
class PressCounter final : public QWidget {
public:
    int presses = 0;

protected:
    // Qt passes a mouse press that a child ignores on to its parent, so a count above 0 would mean
    // the view had let the press through.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST(SexyArcView, DragsOnTheCardStayWithTheCard) {
    PressCounter behind;
    behind.resize(375, 667);
    // Parented before the window is shown, so that it appears together with it; the parent then
    // owns the view and deletes it.
    auto* view = new SexyArcView;
    view->setParent(&behind);
    view->resize(375, 667);
    behind.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&behind));
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(187, 333));
    QTest::mouseMove(view, QPoint(100, 333));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(100, 333));
    EXPECT_TRUE(view->isBounced());
    EXPECT_EQ(behind.presses, 0);
}

TEST(SexyArcView, TheDisplayTickerRunsTheBounceInRealTime) {
    // No ticker is set, so the view runs on the one it comes with and the bounce takes real time.
    SexyArcView view;
    RecordingArcDelegate delegate;
    view.setDelegate(&delegate);
    view.resize(375, 667);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(187, 333));
    QTest::mouseMove(&view, QPoint(87, 333));
    QElapsedTimer clock;
    clock.start();
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(87, 333));
    EXPECT_TRUE(view.isTicking());
    // The 2000 ms are a limit against hanging, not an expected duration. The lower bound below
    // leaves 5 ms for timer rounding under the 0.4 s bounce.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.isBounced(); }, 2000));
    EXPECT_GE(clock.elapsed(), 395);
    EXPECT_FALSE(view.isTicking());
    EXPECT_EQ(delegate.events.back(), "bounce finished");
    EXPECT_EQ(view.arc().center().x, 370);
}

// The bent card after a 100-point drag to the left, against a stored image.
TEST_F(ArcOnPhone, BentCardMatchesTheStoredImage) {
    drag(middle, middle + QPoint(-100, -60), 4, false);
    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The stored image has one pixel for each point, so a scaled display could not be compared
    // with it.
    ASSERT_EQ(image.devicePixelRatio(), 1.0);
    const QString goldenPath = QStringLiteral(TESSARY_ARC_GOLDEN_DIR "/arc_bent_left_100.png");
    // With this variable set the present rendering replaces the stored image and is then compared
    // with itself, so such a run tells nothing about a change in appearance.
    if (qEnvironmentVariableIsSet("TESSARY_UPDATE_GOLDEN")) {
        QDir().mkpath(QStringLiteral(TESSARY_ARC_GOLDEN_DIR));
        ASSERT_TRUE(image.save(goldenPath));
    }
    const QImage golden = QImage(goldenPath).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << "missing " << goldenPath.toStdString();
    ASSERT_EQ(golden.size(), image.size());
    // Antialiasing may differ slightly between rasterisers; shapes and colours may not.
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor a = image.pixelColor(x, y);
            const QColor b = golden.pixelColor(x, y);
            const int d =
                std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            if (d > 16) ++differing;
        }
    }
    // One pixel in a thousand may differ by more than 16 in a channel: 375 x 667 / 1000 gives 250
    // pixels.
    EXPECT_LE(differing, image.width() * image.height() / 1000) << differing << " pixels differ";
    // Closes the pan that the drag above left open.
    QTest::mouseRelease(&view, Qt::LeftButton, {}, middle);
}

}  // namespace
}  // namespace tessary
