#include "app/AfterFirstScreen.h"

#include <QTimer>
#include <QWidget>

#include "platform/ui/AfterFirstPaint.h"

namespace tessary {

namespace {
// How long an opening waits for the window to repaint when nothing has changed on it.
constexpr int kRepaintWaitMs = 20;
}  // namespace

AfterFirstScreen::AfterFirstScreen(QWidget* window, int fallbackMs) : QObject(window), window_(window) {
    runAfterFirstPaint(window, this, [this, fallbackMs] { QTimer::singleShot(fallbackMs, this, [this] { open(); }); });
}

void AfterFirstScreen::add(std::function<void()> action) {
    pending_.push_back(std::move(action));
    if (open_) scheduleNext();
}

void AfterFirstScreen::open() {
    if (opening_) return;
    opening_ = true;
    // The screen that has just come up is painted first.
    runAfterFirstPaint(
        window_, this,
        [this] {
            open_ = true;
            scheduleNext();
        },
        kRepaintWaitMs);
}

void AfterFirstScreen::scheduleNext() {
    if (scheduled_ || pending_.empty()) return;
    scheduled_ = true;
    // A zero timer, not a posted call: the window's own timers and repaints get their turn
    // between two actions.
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        if (pending_.empty()) return;
        auto action = std::move(pending_.front());
        pending_.pop_front();
        action();
        scheduleNext();  // after what the action itself put on the next turn
    });
}

}  // namespace tessary
