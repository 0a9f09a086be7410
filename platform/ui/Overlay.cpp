#include "platform/ui/Overlay.h"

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

void Overlay::presentOverlay() {
    setGeometry(window()->rect());
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
}

void Overlay::dismissOverlay(int fadeMs, std::function<void()> completion) {
    if (dismissing_) return;
    dismissing_ = true;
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

bool Overlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && event->type() == QEvent::Resize) setGeometry(window()->rect());
    return QWidget::eventFilter(watched, event);
}

}  // namespace tessary
