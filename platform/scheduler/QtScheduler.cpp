/*
 * Runs a callback once on the Qt event loop after a delay; the returned object owns timer and
 * callback, so destroying it cancels the call.
 */
#include "platform/scheduler/QtScheduler.h"

#include <QTimer>
#include <cmath>

namespace tessary {

namespace {

class QtOneShotTimer final : public OneShotTimer {
public:
    QtOneShotTimer(double seconds, std::function<void()> action) : action_(std::move(action)) {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Moved to a local first, so the closure survives if running it destroys this object.
            auto action = std::move(action_);
            action_ = nullptr;
            if (action) action();  // may destroy this object: touch nothing after
        });
        // Rounding up keeps 0.0004 s from becoming 0 ms; the cap keeps the cast within int.
        const double ms = std::ceil(std::max(0.0, seconds) * 1000.0);
        timer_.start(static_cast<int>(std::min(ms, 2.0e9)));
    }
    void invalidate() override {
        timer_.stop();
        action_ = nullptr;
    }
    bool isValid() const override { return timer_.isActive() && action_; }

private:
    QTimer timer_;
    std::function<void()> action_;
};

}  // namespace

std::unique_ptr<OneShotTimer> QtScheduler::scheduleOnce(double seconds, std::function<void()> action) {
    return std::make_unique<QtOneShotTimer>(seconds, std::move(action));
}

}  // namespace tessary
