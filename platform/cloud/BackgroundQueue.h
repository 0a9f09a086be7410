#pragma once

#include <QThread>
#include <functional>
#include <memory>

namespace tessary {

// One worker thread that runs jobs in the order they were posted. The destructor lets the
// running job finish and drops the ones not started, so a job may safely post results back
// to the owner of the queue as long as the owner destroys the queue first.
class BackgroundQueue {
public:
    BackgroundQueue();
    ~BackgroundQueue();
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    void post(std::function<void()> job);

private:
    QThread thread_;
    std::unique_ptr<QObject> context_;  // lives in thread_; jobs are queued calls on it
};

}  // namespace tessary
