#pragma once

#include "core/Scheduler.h"

namespace tessary {

// One-shot timers on the Qt main loop. A delay of zero or less is queued for the next turn of
// the loop, never run inside scheduleOnce().
class QtScheduler final : public Scheduler {
public:
    std::unique_ptr<OneShotTimer> scheduleOnce(double seconds, std::function<void()> action) override;
};

}  // namespace tessary
