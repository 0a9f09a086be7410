#include "platform/threads/BackgroundQueue.h"

#include <pthread.h>

#include "platform/threads/BackgroundPriority.h"

namespace tessary {

BackgroundQueue::BackgroundQueue() : thread_([this] { run(); }) {}

BackgroundQueue::~BackgroundQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    posted_.notify_one();
    // thread_ is joined first among the members; the jobs left are destroyed after it, on the
    // owner's thread.
}

void BackgroundQueue::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    posted_.notify_one();
}

void BackgroundQueue::run() {
    pthread_setname_np(pthread_self(), "tessary-backgro");  // names are 15 characters at most
    lowerCurrentThreadPriority();
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            posted_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace tessary
