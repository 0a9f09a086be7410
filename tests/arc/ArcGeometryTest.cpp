/*
 * Checks the geometry of the card and its spring with plain numbers and no widgets. A swipe runs
 * in a fixed order: panBegan(), panChanged() as the finger moves, panEnded() to set the direction,
 * shift the colours and start the bounce, tick() until it returns true, then finishBounce(). Until
 * that last call new pans are refused. The spring is also tested by itself, as a function that
 * falls from 1 to 0 over 0.4 seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/ArcGeometry.h"

namespace tessary {
namespace {

using K = ArcSegment::Kind;

class ArcGeometryPhone : public ::testing::Test {
protected:
    // The size comes first because the first layout derives the resting point from it.
    ArcGeometryPhone() {
        arc.setSize(375, 667);
        arc.firstLayout();
    }
    ArcGeometry arc;
};

TEST_F(ArcGeometryPhone, FirstLayoutRestsTheCardBetweenTheMargins) {
    // Rest is 5 in from the right edge and halfway down: 375 - 5 = 370 and 667 / 2 = 333.5. The
    // path runs 20 past the top and bottom, and its control points lie 100 above and below the
    // centre.
    EXPECT_EQ(arc.center(), (ArcPoint{370, 333.5}));
    const ArcPath expected{{
        {K::moveTo, {5, -20}, {}, {}},
        {K::lineTo, {370, -20}, {}, {}},
        {K::cubicTo, {370, 687}, {370, 433.5}, {370, 233.5}},
        {K::lineTo, {5, 687}, {}, {}},
        {K::cubicTo, {5, -20}, {5, 233.5}, {5, 433.5}},
    }};
    EXPECT_EQ(arc.path(), expected);

    // Later layouts keep the point where it is.
    arc.panBegan();
    arc.panChanged(-30, 10);
    arc.firstLayout();
    EXPECT_EQ(arc.center(), (ArcPoint{340, 343.5}));
}

TEST_F(ArcGeometryPhone, DraggingMovesTheControlPointByTheFingersDisplacement) {
    ASSERT_TRUE(arc.panBegan());
    arc.panChanged(-100, 0);
    EXPECT_EQ(arc.center(), (ArcPoint{270, 333.5}));
    const ArcPath path = arc.path();
    EXPECT_EQ(path[1].to, (ArcPoint{370, -20}));
    EXPECT_EQ(path[2], (ArcSegment{K::cubicTo, {370, 687}, {270, 433.5}, {270, 233.5}}));
    EXPECT_EQ(path[3].to, (ArcPoint{5, 687}));
    // The left edge bends by the same amount as the right: a drag of -100 moves its control points
    // from 5 to -95, while the corners stay put.
    EXPECT_EQ(path[4], (ArcSegment{K::cubicTo, {5, -20}, {-95, 233.5}, {-95, 433.5}}));

    // Translation is from where the pan began, not cumulative over changes.
    arc.panChanged(-40, 25);
    EXPECT_EQ(arc.center(), (ArcPoint{330, 358.5}));
}

TEST_F(ArcGeometryPhone, DirectionComesFromTheHorizontalTranslationAtTheLift) {
    struct Case {
        double tx;
        Direction expected;
    };
    // A translation of exactly 0 counts as right, and a quarter of a point is enough for left, so
    // the value must not be rounded.
    for (const Case c : {Case{0, Direction::right}, Case{1, Direction::left}, Case{-1, Direction::right},
                         Case{-120, Direction::right}, Case{120, Direction::left}, Case{0.25, Direction::left}}) {
        // A fresh object for each case, since the bounce begun by panEnded() would refuse the next
        // pan.
        ArcGeometry g;
        g.setSize(375, 667);
        g.firstLayout();
        ASSERT_TRUE(g.panBegan());
        g.panChanged(c.tx, 0);
        EXPECT_EQ(g.panEnded(c.tx, 0x123456), c.expected) << "tx " << c.tx;
        EXPECT_EQ(g.direction(), c.expected);
    }
}

TEST_F(ArcGeometryPhone, BounceSpringsBackToRestAndRefusesPansUntilItEnds) {
    ASSERT_TRUE(arc.panBegan());
    arc.panChanged(-100, 40);
    ASSERT_TRUE(arc.panEnded(-100, 0x4FC1E9).has_value());
    EXPECT_TRUE(arc.isBounced());
    EXPECT_EQ(arc.bounceStartX(), 270);
    EXPECT_FALSE(arc.panBegan());

    double maxX = 0;
    bool ended = false;
    int frames = 0;
    for (; !ended && frames < 100; ++frames) {
        // Time is given in seconds from the start of the bounce, not as a step since the last
        // tick. The tick at 24/60 is the first to reach 0.4 s, and the counter then goes up once
        // more, to 25.
        ended = arc.tick(frames / 60.0);
        maxX = std::max(maxX, arc.center().x);
        EXPECT_EQ(arc.center().y, 373.5) << "the bulge keeps its height while it springs back";
    }
    EXPECT_EQ(frames, 25);  // 0/60 .. 24/60 = 0.4 s
    EXPECT_GT(maxX, 370 + 20) << "the edge overshoots rest";
    EXPECT_EQ(arc.center().x, 370);
    EXPECT_FALSE(arc.panBegan()) << "still bouncing until finishBounce()";

    arc.finishBounce();
    EXPECT_FALSE(arc.isBounced());
    // The height settles at 353.5, which is neither the 373.5 of the drag nor the 333.5 of the
    // first layout.
    EXPECT_EQ(arc.center(), (ArcPoint{370, 353.5}));
    EXPECT_TRUE(arc.panBegan());
}

TEST_F(ArcGeometryPhone, ColoursMoveOneStepAtEverySwipe) {
    EXPECT_EQ(arc.colors(), (ArcGeometry::Colors{0x4A90E2, 0x1F2124, 0xB71C1C}));
    const Rgb picks[] = {0xFFCE54, 0x5D9CEC, 0x656D78};
    Rgb previousNext = 0xB71C1C;
    // The card takes what was next, and the new pick becomes both surround and next. The first
    // swipe gives a card of 0xB71C1C with 0xFFCE54 around it; the second gives a card of 0xFFCE54
    // with 0x5D9CEC around it.
    for (Rgb pick : picks) {
        ASSERT_TRUE(arc.panBegan());
        arc.panChanged(-50, 0);
        arc.panEnded(-50, pick);
        EXPECT_EQ(arc.colors().card, previousNext);
        EXPECT_EQ(arc.colors().surround, pick);
        EXPECT_EQ(arc.colors().next, pick);
        // Ends the bounce at once; without these two calls the next panBegan() would be refused.
        arc.tick(0.4);
        arc.finishBounce();
        previousNext = pick;
    }
}

TEST_F(ArcGeometryPhone, StrayOrCancelledPansLeaveNoTrace) {
    // No pan has begun, so the move, the lift and the tick must all be ignored.
    arc.panChanged(-80, 0);
    EXPECT_EQ(arc.center(), (ArcPoint{370, 333.5}));
    EXPECT_FALSE(arc.panEnded(-80, 0x111111).has_value());
    EXPECT_FALSE(arc.isBounced());
    EXPECT_EQ(arc.colors().card, 0x4A90E2u);
    EXPECT_FALSE(arc.tick(0.1));

    ASSERT_TRUE(arc.panBegan());
    arc.panChanged(-80, 30);
    // Cancelling returns the edge to rest straight away, with no bounce and no change of colour,
    // so a new pan can begin at once.
    arc.panCancelled();
    EXPECT_FALSE(arc.isPanning());
    EXPECT_FALSE(arc.isBounced());
    EXPECT_EQ(arc.center().x, 370);
    EXPECT_EQ(arc.colors().card, 0x4A90E2u);
    EXPECT_TRUE(arc.panBegan());
}

TEST_F(ArcGeometryPhone, ResizingKeepsAnIdleCardAtRestButNotADraggedOne) {
    arc.setSize(500, 400);
    // The idle card follows the new width: 500 - 5 = 495. Dragged by -60 it stands at 435 and
    // stays there through the second resize.
    EXPECT_EQ(arc.center().x, 495);
    ASSERT_TRUE(arc.panBegan());
    arc.panChanged(-60, 0);
    arc.setSize(375, 667);
    EXPECT_EQ(arc.center().x, 435) << "the finger keeps the point while dragging";
    arc.panEnded(-60, 0x222222);
    arc.tick(0.4);
    EXPECT_EQ(arc.center().x, 370) << "the bounce ends at the new rest";
}

TEST_F(ArcGeometryPhone, BentBandsCoverTheDeepestPointOfEachEdge) {
    // A cubic curve whose two control points are moved by d bends by three quarters of d at its
    // middle. For 270, d is -100 and the bend -75, so the bands span -70 to 5 and 295 to 370. For
    // 410, d is 40 and the bend 30, which gives 35 and 400.
    const auto left = arc.bentBands(270);
    EXPECT_DOUBLE_EQ(left[0].left, -70);
    EXPECT_DOUBLE_EQ(left[0].right, 5);
    EXPECT_DOUBLE_EQ(left[1].left, 295);
    EXPECT_DOUBLE_EQ(left[1].right, 370);
    const auto right = arc.bentBands(410);
    EXPECT_DOUBLE_EQ(right[0].right, 35);
    EXPECT_DOUBLE_EQ(right[1].right, 400);
}

TEST(ArcGeometry, UnplacedUntilTheFirstLayout) {
    ArcGeometry g;
    g.setSize(375, 667);
    EXPECT_FALSE(g.isPlaced());
    EXPECT_EQ(g.center().x, ArcGeometry::unplaced);
    // A pan that arrives before any drawing starts from rest rather than from -1000.
    ASSERT_TRUE(g.panBegan());
    EXPECT_EQ(g.originalCenter(), (ArcPoint{370, 333.5}));
}

TEST(ArcSpring, StartsTowardRestAtNineTenthsOfTheTravelPerSecond) {
    EXPECT_EQ(ArcSpring::displacement(0), 1.0);
    // Estimates the slope at time 0 from a very small step; the sign is negative because the
    // displacement shrinks toward rest.
    const double h = 1e-7;
    const double velocity = (ArcSpring::displacement(h) - 1.0) / h;
    EXPECT_NEAR(velocity, -0.9, 1e-3);
}

TEST(ArcSpring, OvershootsSwingsBackAndEndsExactlyAtRest) {
    double minimum = 1;
    double maximumAfterMinimum = -1;
    int signChanges = 0;
    double previous = 1;
    for (int i = 1; i < 400; ++i) {
        const double d = ArcSpring::displacement(i * 0.001);
        // Each new minimum clears the later maximum, so in the end that holds the highest point
        // reached after the deepest overshoot, which is the swing back.
        if (d < minimum) {
            minimum = d;
            maximumAfterMinimum = -1;
        }
        maximumAfterMinimum = std::max(maximumAfterMinimum, d);
        // Counts the crossings of rest; four or more mean that the spring really oscillates rather
        // than overshooting once.
        if ((d < 0) != (previous < 0)) ++signChanges;
        previous = d;
    }
    // Damping ratio 0.3: the first swing past rest is about e^(-0.3 pi / sqrt(0.91)) of the travel.
    EXPECT_NEAR(minimum, -std::exp(-0.3 * M_PI / std::sqrt(0.91)), 0.03);
    EXPECT_GT(maximumAfterMinimum, 0.05);
    EXPECT_GE(signChanges, 4);

    EXPECT_LT(std::abs(ArcSpring::displacement(0.4 - 1e-9)), 1e-6) << "no jump at the end";
    // At 0.35 s a travel of 100 has at most 0.2 left, so the exact zero from 0.4 s on cuts off no
    // visible movement.
    EXPECT_LT(std::abs(ArcSpring::displacement(0.35)), 2e-3);
    EXPECT_EQ(ArcSpring::displacement(0.4), 0.0);
    EXPECT_EQ(ArcSpring::displacement(1.0), 0.0);
}

}  // namespace
}  // namespace tessary
