#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;

namespace tessary {

// Calls back once per display frame with the seconds since start(), until stop(). What drives
// an animation that is computed rather than left to the toolkit (the arc's bounce).
class FrameTicker {
public:
    using Frame = std::function<void(double elapsedSeconds)>;
    virtual ~FrameTicker() = default;
    virtual void start(Frame frame) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

// Frames from a precise timer at the refresh rate of the screen `view` is on (60 Hz when it
// cannot be known), timed by a monotonic clock so a late frame never slows the motion.
class DisplayFrameTicker final : public FrameTicker {
public:
    explicit DisplayFrameTicker(QWidget* view);
    void start(Frame frame) override;
    void stop() override;
    bool isRunning() const override { return timer_.isActive(); }

private:
    QPointer<QWidget> view_;
    QTimer timer_;
    QElapsedTimer clock_;
    Frame frame_;
};

// Frames only when told, for tests: advance() moves its clock and delivers one frame.
class ManualFrameTicker final : public FrameTicker {
public:
    void start(Frame frame) override;
    void stop() override;
    bool isRunning() const override { return running_; }

    // One frame `seconds` after the previous one (or after start()). Does nothing when stopped.
    void advance(double seconds);
    double elapsed() const { return elapsed_; }

private:
    Frame frame_;
    bool running_ = false;
    double elapsed_ = 0;
};

}  // namespace tessary
