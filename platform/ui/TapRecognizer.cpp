/*
 * Turns a press and release, or a key press, on one widget into a single recognized() signal by
 * filtering events of the widget and its ancestors. A press on the widget sets down_ and start_;
 * too long a move, a cancel or hiding the widget clears down_, and a release signals only if it is
 * still set. Pointer events are passed on untouched, while the keys it answers are consumed.
 */
#include "platform/ui/TapRecognizer.h"

#include <QKeyEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QTouchEvent>

namespace tessary {

TapRecognizer::TapRecognizer(QWidget* view) : QObject(view), view_(view) {
    for (QWidget* w = view; w; w = w->parentWidget()) w->installEventFilter(this);
    // Without this Qt would turn touches into mouse events for the widget.
    view->setAttribute(Qt::WA_AcceptTouchEvents);
}

bool TapRecognizer::eventFilter(QObject* watched, QEvent* event) {
    if (!view_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin: {
            // An unhandled press travels up through the watched ancestors, and one that began on a
            // sibling reaches them too.
            if (watched != view_) break;  // only a sequence that starts on the widget
            auto* pointer = static_cast<QSinglePointEvent*>(event);
            if (event->type() == QEvent::MouseButtonPress &&
                static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                break;
            down_ = true;
            start_ = pointer->globalPosition();
            break;
        }
        case QEvent::MouseMove:
        case QEvent::TouchUpdate: {
            auto* pointer = static_cast<QPointerEvent*>(event);
            // Measured from the start, not from the last move. From (100, 100), a move to (106,
            // 108) is exactly 10 away and still a tap; (107, 108) is about 10.6 and ends it, even
            // if the pointer comes back.
            if (down_ && pointer->pointCount() > 0 &&
                QLineF(pointer->point(0).globalPosition(), start_).length() > kSlop)
                down_ = false;
            break;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd: {
            auto* pointer = static_cast<QPointerEvent*>(event);
            const bool inside =
                pointer->pointCount() > 0 &&
                view_->rect().contains(view_->mapFromGlobal(pointer->point(0).globalPosition()).toPoint());
            const bool tapped = down_ && inside && view_->isEnabled();
            // Cleared before the signal: the same release may be seen again on an ancestor and
            // must not count twice.
            down_ = false;
            if (tapped) emit recognized();
            break;
        }
        case QEvent::TouchCancel:
            down_ = false;
            break;
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            // A view that takes the keyboard focus is pressed with Space, Enter or Return, before
            // any window shortcut on those keys.
            auto* key = static_cast<QKeyEvent*>(event);
            const bool press =
                key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (watched != view_ || !press || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
                !view_->hasFocus() || !view_->isEnabled())
                break;
            key->accept();
            // The override only claims the key; the press that follows signals, and the repeats of
            // a held key are swallowed.
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) emit recognized();
            return true;
        }
        case QEvent::Hide:
            if (watched == view_) down_ = false;
            break;
        default:
            break;
    }
    return false;
}

}  // namespace tessary
