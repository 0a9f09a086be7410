#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <functional>

class QWidget;

namespace tessary {

// Notes how long the main thread goes without running its event loop, with a short timer that
// should fire every couple of milliseconds: a late tick means the window could not have
// answered for that long. Also notes when the window has first painted a frame while a
// condition (the first screen is up, say) holds: right after that paint, which a timer would
// see up to a tick late, or before the paint. Run only in automation mode, for tests and
// benches.
class MainThreadWatch final : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    MainThreadWatch(QWidget* window, std::function<bool()> milestone, QObject* parent = nullptr);

    // The longest stretch without a tick since the last call, in milliseconds; starts over.
    double takeLongestBlockMs();
    // When the milestone was first painted, on the steady clock (CLOCK_MONOTONIC), in ms; -1
    // while it has not been.
    double milestoneAtMs() const { return milestoneAtMs_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();

    QTimer timer_;
    QPointer<QWidget> window_;
    QPointer<QWindow> handle_;  // the window's platform window, once it has one
    std::function<bool()> milestone_;
    Clock::time_point last_;
    double longestMs_ = 0;
    double milestoneAtMs_ = -1;
    bool milestonePainting_ = false;  // a frame that shows it is being painted
};

}  // namespace tessary
