#pragma once

#include <pthread.h>

#include <atomic>
#include <functional>

namespace tessary {

// A thread that starts on another core than the thread starting it, when the process may use
// more than one. Some kernels queue a new thread on its starter's core even while another
// core is idle, to keep work on few cores: there it waits for a tick to be moved, or takes its
// starter's turn, and the two run one after the other instead of side by side. Once running,
// it may move like any thread. As std::thread, it throws std::system_error when no thread can
// be started. The destructor waits for the body to finish.
class SideThread {
public:
    explicit SideThread(std::function<void()> body);
    ~SideThread();
    SideThread(const SideThread&) = delete;
    SideThread& operator=(const SideThread&) = delete;

    // The core the thread began on, once it has begun; -1 before that or when unknown.
    int firstCore() const { return firstCore_.load(); }

private:
    struct Start;
    std::atomic<int> firstCore_{-1};
    pthread_t thread_{};
};

}  // namespace tessary
