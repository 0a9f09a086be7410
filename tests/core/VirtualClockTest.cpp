/*
 * Drives one-shot timers by hand: `scheduleOnce` returns an owning handle, and an action runs only
 * inside a later `advance`, provided its handle is still held and valid. Time moves by the amounts
 * passed to `advance`, so no test sleeps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/VirtualClock.h"

namespace tessary {
namespace {

TEST(VirtualClock, FiresInTimeOrderAtTheirOwnTimes) {
    VirtualClock clock;
    std::vector<std::pair<int, double>> fired;
    auto late = clock.scheduleOnce(2.0, [&] { fired.emplace_back(2, clock.now()); });
    auto early = clock.scheduleOnce(0.5, [&] { fired.emplace_back(1, clock.now()); });
    // Due at the same moment as `early`, so the order of scheduling decides: 1 fires before 3.
    auto same = clock.scheduleOnce(0.5, [&] { fired.emplace_back(3, clock.now()); });
    clock.advance(0.4);
    EXPECT_TRUE(fired.empty());
    // One step passes both due times, yet each action sees `now()` at its own, 0.5 or 2.0, not the
    // final 5.4.
    clock.advance(5);
    EXPECT_EQ(fired, (std::vector<std::pair<int, double>>{{1, 0.5}, {3, 0.5}, {2, 2.0}}));
    EXPECT_FALSE(early->isValid());
    EXPECT_EQ(clock.now(), 5.4);
}

TEST(VirtualClock, ZeroOrNegativeWaitsForTheNextTurn) {
    VirtualClock clock;
    int fired = 0;
    auto t = clock.scheduleOnce(-0.4, [&] { ++fired; });
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(t->isValid());
    clock.advance(0);
    EXPECT_EQ(fired, 1);

    // One scheduled from inside a firing action waits for the turn after.
    std::unique_ptr<OneShotTimer> inner;
    // The new handle is stored in `inner` because dropping it would cancel the timer before the
    // next turn.
    auto outer = clock.scheduleOnce(0, [&] { inner = clock.scheduleOnce(0, [&] { ++fired; }); });
    clock.advance(0);
    EXPECT_EQ(fired, 1);
    clock.advance(0);
    EXPECT_EQ(fired, 2);
}

TEST(VirtualClock, InvalidatedOrDroppedTimersNeverFire) {
    VirtualClock clock;
    int fired = 0;
    auto a = clock.scheduleOnce(1, [&] { ++fired; });
    a->invalidate();
    EXPECT_FALSE(a->isValid());
    clock.scheduleOnce(1, [&] { ++fired; }).reset();
    EXPECT_EQ(clock.pendingCount(), 0u);
    clock.advance(2);
    EXPECT_EQ(fired, 0);
    a->invalidate();  // twice is harmless
}

TEST(VirtualClock, HandlesMayOutliveTheClock) {
    std::unique_ptr<OneShotTimer> handle;
    {
        VirtualClock clock;
        handle = clock.scheduleOnce(1, [] {});
    }
    EXPECT_FALSE(handle->isValid());
    handle->invalidate();
}

}  // namespace
}  // namespace tessary
