/*
 * Keeps scheduled actions in a list and runs them when a test moves the time, without threads or
 * real waiting. scheduleOnce() puts a timer in the shared State and returns a handle that refers
 * to it weakly; advance() takes due timers out one by one and runs them. Firing and invalidating
 * both remove the timer from the list, which pendingCount() and nextFireTime() read.
 */
#include "tests/support/VirtualClock.h"

#include <algorithm>
#include <functional>

namespace tessary {

struct VirtualClock::Pending {
    double fireAt;
    // Rises with each scheduling: it breaks ties between equal fire times and tells timers made
    // during a turn from older ones.
    std::uint64_t order;
    std::function<void()> action;
    bool immediate;  // asked for with zero or less: waits for the next turn of the loop
    bool valid = true;
};

struct VirtualClock::State {
    std::vector<std::shared_ptr<Pending>> timers;
    std::uint64_t nextOrder = 0;
};

namespace {
class VirtualTimer final : public OneShotTimer {
public:
    explicit VirtualTimer(std::weak_ptr<void> pending, std::function<void()> invalidate, std::function<bool()> valid)
        : keep_(std::move(pending)), invalidate_(std::move(invalidate)), valid_(std::move(valid)) {}
    // Dropping the handle cancels the timer, so a caller must keep it for the action to run.
    ~VirtualTimer() override { invalidate(); }
    void invalidate() override { invalidate_(); }
    bool isValid() const override { return valid_(); }

private:
    std::weak_ptr<void> keep_;
    std::function<void()> invalidate_;
    std::function<bool()> valid_;
};
}  // namespace

VirtualClock::VirtualClock() : state_(std::make_shared<State>()) {}
VirtualClock::~VirtualClock() = default;

std::unique_ptr<OneShotTimer> VirtualClock::scheduleOnce(double seconds, std::function<void()> action) {
    requested_.push_back(seconds);
    auto pending = std::make_shared<Pending>(
        Pending{now_ + std::max(0.0, seconds), state_->nextOrder++, std::move(action), seconds <= 0});
    state_->timers.push_back(pending);
    std::weak_ptr<Pending> weak = pending;
    // Weak, so a handle may outlive the clock without keeping its timers alive.
    std::weak_ptr<State> weakState = state_;
    return std::make_unique<VirtualTimer>(
        pending,
        [weak, weakState] {
            auto p = weak.lock();
            // A timer that has fired or was cancelled stops here, so invalidating twice, or from
            // within its own action, does nothing.
            if (!p || !p->valid) return;
            p->valid = false;
            p->action = nullptr;
            if (auto state = weakState.lock()) std::erase_if(state->timers, [&](const auto& t) { return t == p; });
        },
        [weak] {
            auto p = weak.lock();
            return p && p->valid;
        });
}

void VirtualClock::advance(double seconds) {
    const double target = now_ + std::max(0.0, seconds);
    const std::uint64_t firstNew = state_->nextOrder;
    // A zero-delay timer made by an action of this turn runs at the next turn, as on a real loop.
    auto eligible = [&](const auto& t) { return t->fireAt <= target && !(t->immediate && t->order >= firstNew); };
    for (;;) {
        auto& timers = state_->timers;
        auto next = timers.end();
        for (auto it = timers.begin(); it != timers.end(); ++it) {
            if (!eligible(*it)) continue;
            if (next == timers.end() || (*it)->fireAt < (*next)->fireAt ||
                ((*it)->fireAt == (*next)->fireAt && (*it)->order < (*next)->order))
                next = it;
        }
        if (next == timers.end()) break;
        auto timer = *next;
        // Taken out before its action runs, since the action may schedule or invalidate timers and
        // so change the list; the search then starts afresh.
        timers.erase(next);
        // A zero-delay timer left from an earlier turn may lie in the past: made at 2 during
        // advance(5), it fires in the next turn with the time still 5.
        now_ = std::max(now_, timer->fireAt);
        timer->valid = false;
        auto action = std::move(timer->action);
        if (action) action();
    }
    now_ = target;
}

std::size_t VirtualClock::pendingCount() const {
    return state_->timers.size();
}

std::optional<double> VirtualClock::nextFireTime() const {
    std::optional<double> best;
    for (const auto& t : state_->timers)
        if (!best || t->fireAt < *best) best = t->fireAt;
    return best;
}

}  // namespace tessary
