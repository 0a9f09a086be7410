#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/threads/BackgroundQueue.h"

using namespace tessary;

TEST(BackgroundQueue, RunsJobsInTheOrderPostedOffTheCallersThreadAndLowerThanIt) {
    std::vector<int> order;
    std::mutex mutex;
    std::promise<void> done;
    std::thread::id ranOn;
    int niceThere = 0;
    errno = 0;
    const int niceHere = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
    ASSERT_EQ(errno, 0);
    BackgroundQueue queue;
    for (int i = 0; i < 5; ++i)
        queue.post([&, i] {
            std::lock_guard lock(mutex);
            order.push_back(i);
        });
    queue.post([&] {
        ranOn = std::this_thread::get_id();
        niceThere = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
        done.set_value();
    });
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_NE(ranOn, std::this_thread::get_id());
    if (niceHere < 19) {
        EXPECT_GT(niceThere, niceHere) << "a background job yields to the window's thread";
    }
}

TEST(BackgroundQueue, DestroyingLetsTheRunningJobFinishAndDropsTheOthers) {
    std::promise<void> started;
    std::atomic<bool> finished{false};
    std::atomic<int> laterRan{0};
    auto dropped = std::make_shared<int>(0);
    std::weak_ptr<int> droppedAlive = dropped;
    {
        BackgroundQueue queue;
        queue.post([&] {
            started.set_value();
            // Long enough for the queue to be destroyed meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            finished = true;
        });
        queue.post([&, keep = std::move(dropped)] { ++laterRan; });
        started.get_future().wait();
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(laterRan, 0);
    EXPECT_TRUE(droppedAlive.expired()) << "what a dropped job held is let go";
}
