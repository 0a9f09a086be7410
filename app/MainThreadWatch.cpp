#include "app/MainThreadWatch.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace tessary {

namespace {
constexpr int kIntervalMs = 2;

double msSinceEpoch(MainThreadWatch::Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}
}  // namespace

MainThreadWatch::MainThreadWatch(QWidget* window, std::function<bool()> milestone, QObject* parent)
    : QObject(parent), window_(window), milestone_(std::move(milestone)), last_(Clock::now()) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &MainThreadWatch::tick);
    timer_.start();
    if (window_) window_->installEventFilter(this);
}

void MainThreadWatch::tick() {
    const auto now = Clock::now();
    longestMs_ = std::max(longestMs_, std::chrono::duration<double, std::milli>(now - last_).count());
    last_ = now;
}

bool MainThreadWatch::eventFilter(QObject* watched, QEvent* event) {
    if (milestoneAtMs_ >= 0 || milestonePainting_ || !window_) return QObject::eventFilter(watched, event);
    if (!handle_ && window_->windowHandle()) {
        handle_ = window_->windowHandle();
        handle_->installEventFilter(this);
    }
    // A widget window paints on an update request once it is exposed, and on its expose.
    const bool paints = handle_ && handle_->isExposed() &&
                        ((watched == window_ && event->type() == QEvent::UpdateRequest) ||
                         (watched == handle_ && event->type() == QEvent::Expose));
    if (paints && milestone_ && milestone_()) {
        milestonePainting_ = true;
        // Posted now, so it runs right after the paint this event brings.
        QMetaObject::invokeMethod(
            this, [this] { milestoneAtMs_ = msSinceEpoch(Clock::now()); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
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
