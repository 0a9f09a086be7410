/*
 * Checks where a SideThread starts, which cores its body may use and that its destructor waits for
 * the body. The tests poll firstCore() until it stops being negative, which is how they learn that
 * the thread has begun. allowedCores reads the calling thread's own mask, so the same helper
 * serves the starter and the body, and withCores narrows that mask for the length of one callback.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <thread>

#include "platform/threads/SideThread.h"

using namespace tessary;

namespace {

cpu_set_t allowedCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    pthread_getaffinity_np(pthread_self(), sizeof cores, &cores);
    return cores;
}

// Runs the test body with the calling thread held to `cores`, then gives back what it had.
template <typename Body>
void withCores(const cpu_set_t& cores, Body body) {
    const cpu_set_t before = allowedCores();
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof cores, &cores), 0);
    body();
    // GoogleTest runs the tests on this same thread, so a mask left narrow would make later ones
    // see a single core.
    pthread_setaffinity_np(pthread_self(), sizeof before, &before);
}

}  // namespace

TEST(SideThread, RunsTheBodyOnAThreadOfItsOwnAndWaitsForItWhenDestroyed) {
    const auto starter = std::this_thread::get_id();
    std::thread::id ran;
    std::atomic<bool> finished{false};
    {
        SideThread thread([&] {
            ran = std::this_thread::get_id();
            // The pause keeps the body busy when the scope closes, so a destructor that did not
            // wait would leave finished false.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            finished = true;
        });
    }
    EXPECT_TRUE(finished) << "the destructor waits for the body";
    EXPECT_NE(ran, starter);
}

TEST(SideThread, BeginsOnAnotherCoreThanItsStarterThenMayUseAllOfItsCores) {
    const cpu_set_t all = allowedCores();
    if (CPU_COUNT(&all) < 2) GTEST_SKIP() << "one core only";
    // The starter may move between cores meanwhile: only a start it made without moving counts.
    for (int attempt = 0; attempt < 50; ++attempt) {
        cpu_set_t during;
        CPU_ZERO(&during);
        int began = -1;
        const int before = sched_getcpu();
        int after = -1;
        {
            SideThread thread([&] { during = allowedCores(); });
            after = sched_getcpu();
            while (thread.firstCore() < 0) std::this_thread::yield();
            began = thread.firstCore();
        }
        if (before != after) continue;
        EXPECT_NE(began, before);
        EXPECT_TRUE(CPU_EQUAL(&during, &all)) << "once running, all the starter's cores";
        return;
    }
    FAIL() << "the starter moved at every start";
}

TEST(SideThread, AStarterHeldToOneCoreStillGetsItsThreadThere) {
    const cpu_set_t all = allowedCores();
    // Core 0 may be outside the mask, so the lowest allowed core is looked up: a mask of cores 2
    // and 3 gives 2.
    int core = 0;
    while (!CPU_ISSET(core, &all)) ++core;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    withCores(one, [&] {
        bool ran = false;
        {
            SideThread thread([&] { ran = true; });
            while (thread.firstCore() < 0) std::this_thread::yield();
            EXPECT_EQ(thread.firstCore(), core);
        }
        EXPECT_TRUE(ran);
    });
}
