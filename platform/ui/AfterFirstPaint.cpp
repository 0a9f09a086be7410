#include "platform/ui/AfterFirstPaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tessary {

namespace {

// Watches the window for its first paint and runs the action on the turn after it; deletes
// itself when done. A widget window paints when it is exposed, which may come some turns after
// its first update request, so the watch waits for the request, then for the window to be
// exposed. Turns are counted with a zero timer, not a posted call, which would run before the
// window's other timers. The expose is seen before the paint it brings, so the timer goes round
// twice: once past the paint, once more so that timers that fell due during it run before the
// action, and paint and action never make one long block.
class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QWidget* window, QObject* context, std::function<void()> action, int fallbackMs)
        : QObject(window), context_(context), action_(std::move(action)) {
        window->installEventFilter(this);
        QTimer::singleShot(fallbackMs, this, [this] { fire(); });
        nextTurn_.setSingleShot(true);
        nextTurn_.setInterval(0);
        connect(&nextTurn_, &QTimer::timeout, this, [this] {
            if (++turns_ < 2)
                nextTurn_.start();
            else
                fire();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::UpdateRequest && !handle_) {
            handle_ = static_cast<QWidget*>(parent())->windowHandle();
            if (handle_ && handle_->isExposed())
                startTurns();
            else if (handle_)
                handle_->installEventFilter(this);
        } else if (handle_ && watched == handle_ && event->type() == QEvent::Expose && handle_->isExposed()) {
            startTurns();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void startTurns() {
        if (!nextTurn_.isActive() && turns_ == 0) nextTurn_.start();
    }

    void fire() {
        if (!action_) return;
        auto action = std::move(action_);
        action_ = nullptr;
        parent()->removeEventFilter(this);
        if (handle_) handle_->removeEventFilter(this);
        deleteLater();
        if (context_) action();
    }

    QPointer<QObject> context_;
    std::function<void()> action_;
    QTimer nextTurn_;
    int turns_ = 0;
    QPointer<QWindow> handle_;  // the window's platform window, once it has one
};

}  // namespace

void runAfterFirstPaint(QWidget* window, QObject* context, std::function<void()> action, int fallbackMs) {
    new FirstPaintWatch(window, context, std::move(action), fallbackMs);  // owned by the window
}

}  // namespace tessary
