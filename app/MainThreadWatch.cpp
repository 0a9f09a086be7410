#include "app/MainThreadWatch.h"

#include <algorithm>

namespace tessary {

namespace {
constexpr int kIntervalMs = 2;

double msSinceEpoch(MainThreadWatch::Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}
}  // namespace

MainThreadWatch::MainThreadWatch(std::function<bool()> milestone, QObject* parent)
    : QObject(parent), milestone_(std::move(milestone)), last_(Clock::now()) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &MainThreadWatch::tick);
    timer_.start();
}

void MainThreadWatch::tick() {
    const auto now = Clock::now();
    longestMs_ = std::max(longestMs_, std::chrono::duration<double, std::milli>(now - last_).count());
    last_ = now;
    if (milestoneAtMs_ < 0 && milestone_ && milestone_()) milestoneAtMs_ = msSinceEpoch(now);
}

double MainThreadWatch::takeLongestBlockMs() {
    // The stretch still running counts too: the caller runs on the main thread, so it ends now.
    const auto now = Clock::now();
    const double longest = std::max(longestMs_, std::chrono::duration<double, std::milli>(now - last_).count());
    longestMs_ = 0;
    last_ = now;
    return longest;
}

}  // namespace tessary
