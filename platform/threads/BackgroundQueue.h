#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class QObject;

namespace tessary {

// The app's one way to work away from the main thread: a QThread of its own that runs posted
// jobs one after another, in the order they were posted, and hands their results back to the
// thread that made the queue (the main thread, in the app) as queued calls. A job works only
// on what it was given and sends what it found with reply(); the reply, on the owner's thread,
// may use the owner's objects. Destroying the queue lets the running job finish and drops the
// jobs not started and the replies not yet delivered, so an owner that destroys its queue
// before anything else never hears from it again. Throws std::system_error when no thread can
// be started.
class BackgroundQueue {
public:
    // `name` is the thread's, as the system shows it (15 characters at most).
    explicit BackgroundQueue(std::string name = "tessary-worker");
    ~BackgroundQueue();
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    void post(std::function<void()> job);
    // Runs `reply` on the thread that made the queue, at a later turn of its event loop and
    // after the replies sent before it. From any thread; a job sends its results this way.
    void reply(std::function<void()> reply) const;

private:
    class Thread;
    void run();

    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> jobs_;  // the ones not started are destroyed with the queue
    bool stopping_ = false;
    std::unique_ptr<QObject> replies_;  // on the owner's thread: replies are queued calls to it
    std::unique_ptr<Thread> thread_;    // last: started once the rest is made
};

}  // namespace tessary
