#include "platform/ui/AfterFirstPaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tessary {

namespace {

// Watches the window for its first update request (a widget window paints on one) and runs
// the action on the turn after the paint; deletes itself when done. Turns are counted with a
// zero timer, not a posted call, which would run before the window's other timers. The
// request comes before the paint it asks for, so the timer goes round twice: once past the
// paint, once more so that timers that fell due during it run before the action, and paint
// and action never make one long block.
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
        if (watched == parent() && event->type() == QEvent::UpdateRequest && !nextTurn_.isActive() && turns_ == 0)
            nextTurn_.start();
        return QObject::eventFilter(watched, event);
    }

private:
    void fire() {
        if (!action_) return;
        auto action = std::move(action_);
        action_ = nullptr;
        parent()->removeEventFilter(this);
        deleteLater();
        if (context_) action();
    }

    QPointer<QObject> context_;
    std::function<void()> action_;
    QTimer nextTurn_;
    int turns_ = 0;
};

}  // namespace

void runAfterFirstPaint(QWidget* window, QObject* context, std::function<void()> action, int fallbackMs) {
    new FirstPaintWatch(window, context, std::move(action), fallbackMs);  // owned by the window
}

}  // namespace tessary
