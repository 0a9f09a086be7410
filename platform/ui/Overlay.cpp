/*
 * Keeps a widget over the whole of a window and manages its showing, its keyboard focus and its
 * removal. Presenting records where the focus was and takes it; while it is held, plain navigation
 * keys are claimed ahead of the window's shortcuts and Tab circles inside. Dismissing returns the
 * focus first, then fades if asked, hides, runs the completion and schedules the deletion.
 */
#include "platform/ui/Overlay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QPointer>

#include "platform/ui/FocusCycle.h"

namespace tessary {

// The parent is the host's window rather than the host itself, which makes the overlay a direct
// child of the window: shown() searches only there.
Overlay::Overlay(QWidget* host) : QWidget(host->window()) {
    hide();
    window()->installEventFilter(this);
    setGeometry(window()->rect());
}

void Overlay::presentOverlay(Keyboard keyboard) {
    setGeometry(window()->rect());
    show();
    raise();
    if (keyboard == Keyboard::leave) return;
    QWidget* focus = QApplication::focusWidget();
    // A focus already inside the overlay isn't recorded, or dismissal would hand the keyboard back
    // to a control that is going away.
    previousFocus_ = focus && focus != this && !isAncestorOf(focus) ? focus : nullptr;
    tookKeyboard_ = true;
    setFocus(Qt::OtherFocusReason);
}

void Overlay::dismissOverlay(int fadeMs, std::function<void()> completion) {
    // A second call does nothing, and its completion is dropped: only the first one's runs.
    if (dismissing_) return;
    dismissing_ = true;
    giveBackKeyboard();  // at once: the keys are the screen's again while this fades
    // The overlay still exists while the completion runs, as deleteLater leaves the deletion to
    // the event loop.
    auto finish = [this, completion = std::move(completion)] {
        hide();
        if (completion) completion();
        deleteLater();
    };
    if (fadeMs <= 0 || !isVisible()) {
        finish();
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(fadeMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, finish);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void Overlay::giveBackKeyboard() {
    if (!tookKeyboard_) return;
    QWidget* focus = QApplication::focusWidget();
    if (focus != this && !isAncestorOf(focus)) return;  // the keyboard has moved on meanwhile
    if (previousFocus_ && previousFocus_->isVisible())
        previousFocus_->setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
}

bool Overlay::focusNextPrevChild(bool next) {
    // Tab goes round the overlay's own controls: nothing under a modal overlay takes keys.
    focusNextWithin(this, next);
    // True even when there was no control to move to, so that Qt takes the Tab as handled. The
    // children's Tabs arrive here too, since QWidget passes them up to the parent.
    return true;
}

bool Overlay::event(QEvent* event) {
    // Asked of the focused widget and then of its parents before a key may trigger a shortcut:
    // the window's shortcuts (the player's arrows, Space and Return) wait while this is shown.
    if (event->type() == QEvent::ShortcutOverride && tookKeyboard_ && !dismissing_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is ignored, so Enter on the keypad counts as plain, while Ctrl+Left
        // doesn't and may still trigger a shortcut.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        switch (key->key()) {
            case Qt::Key_Space:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Escape:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_Left:
            case Qt::Key_Right:
                if (plain) {
                    // Accepting the override makes Qt deliver the key as an ordinary press instead
                    // of matching it to a shortcut.
                    event->accept();
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return QWidget::event(event);
}

void Overlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        if (button && isAncestorOf(button)) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

bool Overlay::eventFilter(QObject* watched, QEvent* event) {
    // Only watches the resize; the window still handles it itself.
    if (watched == window() && event->type() == QEvent::Resize) setGeometry(window()->rect());
    return QWidget::eventFilter(watched, event);
}

}  // namespace tessary
