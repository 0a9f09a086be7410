#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <QThread>

#include <atomic>
#include <memory>

#include "platform/threads/AnotherCore.h"

using namespace tessary;

namespace {

cpu_set_t allowedCores() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    pthread_getaffinity_np(pthread_self(), sizeof cores, &cores);
    return cores;
}

// Runs the body with the calling thread held to `cores`, then gives back what it had.
template <typename Body>
void withCores(const cpu_set_t& cores, Body body) {
    const cpu_set_t before = allowedCores();
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof cores, &cores), 0);
    body();
    pthread_setaffinity_np(pthread_self(), sizeof before, &before);
}

struct Start {
    int starterBefore = -1, starterAfter = -1, began = -1;
    cpu_set_t during{};
};

// One thread started on another core: where its body began and which cores it had there.
Start startOne() {
    Start start;
    std::atomic<bool> done{false};
    std::unique_ptr<QThread> thread(QThread::create([&] {
        start.began = sched_getcpu();
        start.during = allowedCores();
        done = true;
    }));
    start.starterBefore = sched_getcpu();
    startOnAnotherCore(*thread);
    start.starterAfter = sched_getcpu();
    thread->wait();
    EXPECT_TRUE(done);
    return start;
}

TEST(AnotherCore, TheThreadBeginsOffItsStartersCoreThenMayUseAllOfItsCores) {
    const cpu_set_t all = allowedCores();
    if (CPU_COUNT(&all) < 2) GTEST_SKIP() << "one core only";
    // The starter may move between cores meanwhile: only a start it made without moving counts.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const Start start = startOne();
        if (start.starterBefore != start.starterAfter) continue;
        EXPECT_NE(start.began, start.starterBefore);
        EXPECT_TRUE(CPU_EQUAL(&start.during, &all)) << "once moved, all the starter's cores";
        return;
    }
    FAIL() << "the starter moved at every start";
}

TEST(AnotherCore, AStarterHeldToOneCoreStillGetsItsThreadThere) {
    const cpu_set_t all = allowedCores();
    int core = 0;
    while (!CPU_ISSET(core, &all)) ++core;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    withCores(one, [&] {
        const Start start = startOne();
        EXPECT_EQ(start.began, core);
        EXPECT_TRUE(CPU_EQUAL(&start.during, &one));
    });
}

}  // namespace
