#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/Scheduler.h"

namespace tessary {

// A scheduler driven by hand: time moves only in advance(). Due timers fire in order of their
// fire time (then of scheduling), each with now() equal to its own fire time.
class VirtualClock final : public Scheduler {
public:
    VirtualClock();
    ~VirtualClock() override;

    std::unique_ptr<OneShotTimer> scheduleOnce(double seconds, std::function<void()> action) override;

    double now() const { return now_; }
    // Moves time forward by `seconds` (0 runs one turn of the loop: everything already due).
    void advance(double seconds);
    std::size_t pendingCount() const;
    std::optional<double> nextFireTime() const;
    // Every interval asked of scheduleOnce(), in order.
    const std::vector<double>& requestedIntervals() const { return requested_; }

private:
    struct Pending;
    struct State;
    std::shared_ptr<State> state_;
    double now_ = 0;
    std::vector<double> requested_;
};

}  // namespace tessary
