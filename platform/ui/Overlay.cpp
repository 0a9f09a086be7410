#include "platform/ui/Overlay.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QPointer>

namespace tessary {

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
    previousFocus_ = focus && focus != this && !isAncestorOf(focus) ? focus : nullptr;
    tookKeyboard_ = true;
    setFocus(Qt::OtherFocusReason);
}

void Overlay::dismissOverlay(int fadeMs, std::function<void()> completion) {
    if (dismissing_) return;
    dismissing_ = true;
    giveBackKeyboard();  // at once: the keys are the screen's again while this fades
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
    QList<QWidget*> stops;
    for (QWidget* w : findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) && w->isEnabled()) stops.append(w);
    if (stops.isEmpty()) return true;
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype n = stops.size();
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool Overlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && event->type() == QEvent::Resize) setGeometry(window()->rect());
    return QWidget::eventFilter(watched, event);
}

}  // namespace tessary
