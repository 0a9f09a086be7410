/*
 * Two sources of animation frames: one repeats a Qt timer and reads elapsed time from a clock, the
 * other adds up the steps it is handed. In both, start() replaces the callback and begins again
 * from zero.
 */
#include "Views/FrameTicker.h"

#include <QScreen>
#include <QWidget>
#include <cmath>

namespace tessary {

DisplayFrameTicker::DisplayFrameTicker(QWidget* view) : view_(view) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // Copy: the frame may stop (and restart) the ticker.
        const Frame frame = frame_;
        if (frame) frame(static_cast<double>(clock_.nsecsElapsed()) / 1e9);
    });
}

void DisplayFrameTicker::start(Frame frame) {
    frame_ = std::move(frame);
    qreal hz = 60;
    if (view_ && view_->screen() && view_->screen()->refreshRate() >= 24) hz = view_->screen()->refreshRate();
    // Whole milliseconds: 60 Hz gives 16.67, rounded to 17, and 144 Hz gives 6.94, rounded to 7.
    // The floor of 1 avoids a zero interval.
    timer_.setInterval(std::max(1, static_cast<int>(std::lround(1000.0 / hz))));
    clock_.start();
    timer_.start();
}

void DisplayFrameTicker::stop() {
    timer_.stop();
    frame_ = {};
}

void ManualFrameTicker::start(Frame frame) {
    frame_ = std::move(frame);
    running_ = true;
    elapsed_ = 0;
}

void ManualFrameTicker::stop() {
    running_ = false;
    frame_ = {};
}

void ManualFrameTicker::advance(double seconds) {
    if (!running_) return;
    elapsed_ += seconds;
    const Frame frame = frame_;
    if (frame) frame(elapsed_);
}

}  // namespace tessary
