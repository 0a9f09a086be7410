#include "platform/ui/AfterFirstPaint.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tessary {

namespace {

// Watches the window for its first update request (a widget window paints on one) and runs
// the action on the next turn; deletes itself when done.
class FirstPaintWatch final : public QObject {
public:
    FirstPaintWatch(QWidget* window, QObject* context, std::function<void()> action, int fallbackMs)
        : QObject(window), context_(context), action_(std::move(action)) {
        window->installEventFilter(this);
        QTimer::singleShot(fallbackMs, this, [this] { fire(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::UpdateRequest)
            QTimer::singleShot(0, this, [this] { fire(); });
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
};

}  // namespace

void runAfterFirstPaint(QWidget* window, QObject* context, std::function<void()> action, int fallbackMs) {
    new FirstPaintWatch(window, context, std::move(action), fallbackMs);  // owned by the window
}

}  // namespace tessary
