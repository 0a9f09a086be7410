/*
 * Feeds one worker thread from a mutex-guarded deque: post() appends and wakes it, and the loop in
 * run() takes jobs from the front until stopping_ is set. Replies go through the event loop of the
 * thread replies_ lives on.
 */
#include "platform/threads/BackgroundQueue.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <system_error>

#include "platform/threads/AnotherCore.h"

namespace tessary {

class BackgroundQueue::Thread final : public QThread {
public:
    explicit Thread(BackgroundQueue& queue) : queue_(queue) {}

private:
    void run() override { queue_.run(); }

    BackgroundQueue& queue_;
};

BackgroundQueue::BackgroundQueue(std::string name)
    : replies_(std::make_unique<QObject>()), thread_(std::make_unique<Thread>(*this)) {
    thread_->setObjectName(QString::fromStdString(name));
    startOnAnotherCore(*thread_);
    // The start returns nothing, so a failure shows only here; a worker that did start is still in
    // its loop, which waits for stopping_.
    if (!thread_->isRunning())
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "cannot start a thread");
}

BackgroundQueue::~BackgroundQueue() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, or the worker could test it, miss the notify and sleep on.
        stopping_ = true;
    }
    posted_.notify_one();
    thread_->wait();
    // Now the jobs left are destroyed here, on the owner's thread, and then replies_, which
    // takes the replies not yet delivered with it.
}

void BackgroundQueue::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    posted_.notify_one();
}

void BackgroundQueue::reply(std::function<void()> reply) const {
    QMetaObject::invokeMethod(replies_.get(), std::move(reply), Qt::QueuedConnection);
}

void BackgroundQueue::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            posted_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs with the mutex released, so a job may itself call post().
        job();
    }
}

}  // namespace tessary
