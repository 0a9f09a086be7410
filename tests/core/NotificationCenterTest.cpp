/*
 * Checks how observers join and leave a NotificationCenter. Adding one gives a token, and the
 * observer is called during each post of its name until the token is cancelled, reset or
 * destroyed. Further tests change the observers from inside a running callback and let tokens
 * outlive the centre. DisposeBag, which holds tokens and ends them together, has its order of
 * release tested at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/DisposeBag.h"
#include "core/NotificationCenter.h"

namespace tessary {
namespace {

TEST(NotificationCenter, DeliversSynchronouslyByNameUntilTheTokenGoes) {
    NotificationCenter center;
    int a = 0, b = 0;
    auto tokenA = center.addObserver("didUpdateSetting", [&] { ++a; });
    {
        auto tokenB = center.addObserver("other", [&] { ++b; });
        center.post("didUpdateSetting");
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 0);
        center.post("other");
        EXPECT_EQ(b, 1);
    }
    // The token of this observer went out of scope with the block above, so the post reaches
    // nobody and the count stays at 1.
    center.post("other");
    EXPECT_EQ(b, 1);
    tokenA.cancel();
    center.post("didUpdateSetting");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(center.observerCount("didUpdateSetting"), 0u);
}

TEST(NotificationCenter, ObserversChangedDuringAPostAreSafe) {
    NotificationCenter center;
    std::vector<std::string> calls;
    // These are declared before the observers because the first closure captures them by reference
    // and changes them during the post.
    std::optional<ObservationToken> second, added;
    ObservationToken self;
    // The first observer removes the second, adds a new one and drops its own token.
    auto first = center.addObserver("n", [&] {
        calls.push_back("first");
        second.reset();
        // Without the check, the second post would replace this observer while it waits for its
        // turn in that same post.
        if (!added) added = center.addObserver("n", [&] { calls.push_back("added"); });
        self.cancel();
    });
    second = center.addObserver("n", [&] { calls.push_back("second"); });
    self = center.addObserver("n", [&] { calls.push_back("self"); });
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));  // removed ones are not called; added waits
    calls.clear();
    center.post("n");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(NotificationCenter, AnObserverMayEndItselfWhileRunning) {
    NotificationCenter center;
    int calls = 0;
    // Held through a pointer so that the callback can destroy the token itself and not merely
    // cancel it.
    auto token = std::make_unique<ObservationToken>();
    *token = center.addObserver("n", [&] {
        ++calls;
        token.reset();  // destroys the closure's owner mid-call
    });
    center.post("n");
    center.post("n");
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenter, TokensAndBagsMayOutliveTheCentre) {
    DisposeBag bag;
    ObservationToken token;
    {
        NotificationCenter center;
        token = center.addObserver("n", [] {});
        bag.add(center.addObserver("n", [] {}));
    }
    // The centre no longer exists, so ending a token must not reach into it. There is no value to
    // compare: getting past both calls is the result.
    token.cancel();
    bag.clear();
    SUCCEED();
}

TEST(DisposeBag, EndsEverythingItHoldsNewestFirst) {
    std::vector<int> order;
    {
        DisposeBag bag;
        // Each token runs its function when it ends, and the numbers written down show the order:
        // 2, added last, goes before 1.
        bag.add(ObservationToken([&] { order.push_back(1); }));
        bag.add(ObservationToken([&] { order.push_back(2); }));
    }
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace tessary
