#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/threads/SideThread.h"

namespace tessary {

// One worker thread that runs jobs in the order they were posted, at a lowered priority. It
// starts on another core than the thread making it. The destructor lets the running job
// finish and drops the ones not started, so a job may safely post results back to the owner
// of the queue as long as the owner destroys the queue first.
class BackgroundQueue {
public:
    BackgroundQueue();
    ~BackgroundQueue();
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    void post(std::function<void()> job);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> jobs_;  // the ones not started are destroyed with the queue
    bool stopping_ = false;
    SideThread thread_;  // last: started once the rest is made, joined first
};

}  // namespace tessary
