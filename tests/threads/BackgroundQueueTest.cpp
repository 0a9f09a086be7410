/*
 * Checks that a background queue runs jobs one after another on its own thread and hands replies
 * back to the owner's thread, and what becomes of both when the queue is destroyed. Replies arrive
 * only while the owner's event loop runs, so the tests turn the loop by hand and need a
 * QCoreApplication to exist.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/threads/BackgroundQueue.h"

using namespace tessary;

namespace {

// Runs the event loop until `done` holds or ten seconds have passed.
template <class Done>
bool runLoopUntil(Done done) {
    // The limit makes a reply that never comes fail the test instead of hanging it.
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Keeps the loop from spinning at full speed while no events are waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks again, so a condition met during the last turn still counts after the deadline.
    return done();
}

}  // namespace

TEST(BackgroundQueue, RunsJobsInOrderOnAQThreadOfItsOwnAndRepliesOnTheOwnersThreadInOrder) {
    std::vector<int> ran;
    std::vector<int> replied;
    std::mutex mutex;
    std::atomic<QThread*> jobThread = nullptr;
    std::vector<QThread*> replyThreads;
    BackgroundQueue queue("tessary-test");
    for (int i = 0; i < 5; ++i)
        queue.post([&, i] {
            jobThread = QThread::currentThread();
            {
                // `ran` is filled on the queue's thread and read on the test's, hence the lock;
                // `replied` needs none, as replies run on the test's thread.
                std::lock_guard lock(mutex);
                ran.push_back(i);
            }
            queue.reply([&, i] {
                replied.push_back(i);
                replyThreads.push_back(QThread::currentThread());
            });
        });
    ASSERT_TRUE(runLoopUntil([&] { return replied.size() == 5; }));
    std::lock_guard lock(mutex);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(replied, (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_NE(jobThread.load(), nullptr);
    EXPECT_NE(jobThread.load(), QThread::currentThread());
    EXPECT_EQ(jobThread.load()->objectName(), "tessary-test");
    for (QThread* thread : replyThreads) EXPECT_EQ(thread, QThread::currentThread());
}

TEST(BackgroundQueue, DestroyingLetsTheRunningJobFinishAndDropsTheOtherJobsAndTheReplies) {
    std::promise<void> started;
    std::atomic<bool> finished{false};
    std::atomic<int> laterRan{0};
    int repliesRun = 0;
    auto dropped = std::make_shared<int>(0);
    // Weak pointers show when the closures are destroyed: the only strong references are moved
    // into the jobs below.
    std::weak_ptr<int> droppedAlive = dropped;
    auto replyHeld = std::make_shared<int>(0);
    std::weak_ptr<int> replyAlive = replyHeld;
    {
        BackgroundQueue queue;
        // `mutable` lets the job move `replyHeld` on into its reply; otherwise the capture would
        // be const and the move would make a copy.
        queue.post([&, replyHeld = std::move(replyHeld)]() mutable {
            started.set_value();
            // Long enough for the queue to be destroyed meanwhile; its reply is sent after.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            finished = true;
            queue.reply([&repliesRun, keep = std::move(replyHeld)] { ++repliesRun; });
        });
        queue.post([&, keep = std::move(dropped)] { ++laterRan; });
        // Waits until the first job is running, so leaving the scope destroys the queue during
        // that job and not before it.
        started.get_future().wait();
    }
    EXPECT_TRUE(finished);
    EXPECT_EQ(laterRan, 0);
    EXPECT_TRUE(droppedAlive.expired()) << "what a dropped job held is let go";
    EXPECT_TRUE(replyAlive.expired()) << "a reply not delivered is let go with the queue";
    // Gives a reply left in the event loop the chance to run, so that the count of 0 means
    // something.
    QCoreApplication::processEvents();
    EXPECT_EQ(repliesRun, 0) << "nothing reaches an owner once its queue is gone";
}

// An owner may let its queue go from inside one of its replies: the replies after it are
// dropped with the queue.
TEST(BackgroundQueue, AReplyMayDestroyItsQueue) {
    auto queue = std::make_unique<BackgroundQueue>();
    int repliesRun = 0;
    // The job goes through this plain pointer because the first reply resets `queue` on the test's
    // thread, possibly while the job is still posting the second. Destruction waits for the
    // running job, so the pointer holds until then.
    BackgroundQueue* raw = queue.get();
    raw->post([&, raw] {
        raw->reply([&] {
            ++repliesRun;
            queue.reset();
        });
        raw->reply([&] { ++repliesRun; });
    });
    ASSERT_TRUE(runLoopUntil([&] { return queue == nullptr; }));
    // One more turn, in which the second reply would show up if it had outlived the queue.
    QCoreApplication::processEvents();
    EXPECT_EQ(repliesRun, 1);
}
