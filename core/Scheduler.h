#pragma once

#include <functional>
#include <memory>

namespace tessary {

// A pending one-shot action. Dropping the handle invalidates it, so an action can never run
// after its owner is gone.
class OneShotTimer {
public:
    virtual ~OneShotTimer() = default;
    virtual void invalidate() = 0;
    virtual bool isValid() const = 0;  // scheduled, not yet fired, not invalidated
};

// Runs an action once after a delay, on the thread of the main loop. A delay of zero or less
// fires at the next turn of the loop, never inside schedule().
class Scheduler {
public:
    virtual ~Scheduler() = default;
    [[nodiscard]] virtual std::unique_ptr<OneShotTimer> scheduleOnce(double seconds, std::function<void()> action) = 0;
};

}  // namespace tessary
