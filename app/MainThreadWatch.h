#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace tessary {

// Notes how long the main thread goes without running its event loop, with a short timer that
// should fire every couple of milliseconds: a late tick means the window could not have
// answered for that long. Also notes when a condition (the catalogue's arrival, say) is first
// seen to hold. Run only in automation mode, for tests and benches.
class MainThreadWatch final : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    explicit MainThreadWatch(std::function<bool()> milestone, QObject* parent = nullptr);

    // The longest stretch without a tick since the last call, in milliseconds; starts over.
    double takeLongestBlockMs();
    // When the milestone was first seen, on the steady clock (CLOCK_MONOTONIC), in ms; -1
    // while it has not been seen.
    double milestoneAtMs() const { return milestoneAtMs_; }

private:
    void tick();

    QTimer timer_;
    std::function<bool()> milestone_;
    Clock::time_point last_;
    double longestMs_ = 0;
    double milestoneAtMs_ = -1;
};

}  // namespace tessary
