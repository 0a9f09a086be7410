#include "shell/SideMenuContainer.h"

#include <QApplication>
#include <QLineF>
#include <QMouseEvent>
#include <QStackedWidget>

#include "Views/PanGestureRecognizer.h"
#include "platform/ui/FocusCycle.h"

namespace tessary {

SideMenuContainer::SideMenuContainer(QWidget* rear, QWidget* front, QWidget* parent)
    : QWidget(parent), rear_(rear), front_(front) {
    setObjectName("sideMenuContainer");
    rear_->setParent(this);
    front_->setParent(this);
    shield_ = new QWidget(this);
    shield_->setObjectName("menuShield");
    shield_->hide();
    shield_->installEventFilter(this);
    front_->raise();
    shield_->raise();
    installPanGesture(shield_);  // dragging the content back shuts the menu too
    place();
}

int SideMenuContainer::revealWidth() const {
    return qMax(0, qMin(width() - 60, 280));
}

SideMenuContainer* SideMenuContainer::of(const QWidget* widget) {
    for (QObject* o = widget ? widget->parent() : nullptr; o; o = o->parent())
        if (auto* c = qobject_cast<SideMenuContainer*>(o)) return c;
    return nullptr;
}

void SideMenuContainer::place() {
    if (rear_) rear_->setGeometry(0, 0, revealWidth(), height());
    if (front_) front_->setGeometry(offset_, 0, width(), height());
    shield_->setGeometry(offset_, 0, width(), height());
    // Open (even on the first frame of the slide, still at 0) keeps the menu there, so that
    // the focus given to it is not lost to the content.
    shield_->setVisible(offset_ > 0 || open_);
    rear_->setVisible(offset_ > 0 || open_);
}

void SideMenuContainer::resizeEvent(QResizeEvent*) {
    if (open_ && !slide_) offset_ = revealWidth();
    place();
}

void SideMenuContainer::slideTo(int target, bool animated) {
    if (slide_) slide_->stop();
    if (!animated || !isVisible()) {
        offset_ = target;
        place();
        return;
    }
    auto* slide = new QVariantAnimation(this);
    slide->setDuration(kSlideMs);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->setStartValue(offset_);
    slide->setEndValue(target);
    connect(slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        offset_ = v.toInt();
        place();
    });
    slide_ = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void SideMenuContainer::setOpen(bool open, bool animated) {
    const bool changed = open != open_;
    open_ = open;
    slideTo(open ? revealWidth() : 0, animated);
    if (open) shield_->show();  // at once, so the content stops taking clicks
    if (changed) moveKeyboard(open);
    if (changed) emit openChanged(open_);
}

void SideMenuContainer::moveKeyboard(bool toMenu) {
    if (toMenu) {
        mutedShortcuts_.clear();
        if (front_) {
            for (QShortcut* shortcut : front_->findChildren<QShortcut*>()) {
                if (!shortcut->isEnabled()) continue;
                shortcut->setEnabled(false);
                mutedShortcuts_.append(shortcut);
            }
        }
        QWidget* focus = QApplication::focusWidget();
        frontFocus_ = focus && front_ && front_->isAncestorOf(focus) ? focus : nullptr;
        if (rear_) {
            rear_->show();
            focusNextPrevChild(true);  // the first item
        }
        return;
    }
    for (const QPointer<QShortcut>& shortcut : mutedShortcuts_)
        if (shortcut) shortcut->setEnabled(true);
    mutedShortcuts_.clear();
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (rear_ && rear_->isAncestorOf(focus))) {
        // Back where it was, unless an item of the menu has put another screen in front.
        if (frontFocus_ && frontFocus_->isVisible())
            frontFocus_->setFocus(Qt::OtherFocusReason);
        else
            focusFront();
    }
    frontFocus_ = nullptr;
}

void SideMenuContainer::focusFront() {
    if (!front_) return;
    auto* stack = qobject_cast<QStackedWidget*>(front_.data());
    QWidget* screen = stack && stack->currentWidget() ? stack->currentWidget() : front_.data();
    // A screen that takes the keys itself (the player's card keys) gets them; from it Tab goes
    // on through its controls.
    if (screen != front_.data() && screen->focusPolicy() != Qt::NoFocus && screen->isEnabled()) {
        screen->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (QWidget* w = front_->nextInFocusChain(); w && w != front_; w = w->nextInFocusChain()) {
        if (!front_->isAncestorOf(w) || !w->isVisible() || !w->isEnabled()) continue;
        if ((w->focusPolicy() & Qt::StrongFocus) == Qt::StrongFocus) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    screen->setFocus(Qt::OtherFocusReason);
}

bool SideMenuContainer::focusNextPrevChild(bool next) {
    if (!open_ || !rear_) return QWidget::focusNextPrevChild(next);
    // Tab goes round the menu's items only: the content under the menu takes no keys.
    focusNextWithin(rear_, next);
    return true;
}

void SideMenuContainer::revealToggle(bool animated) {
    setOpen(!open_, animated);
}

void SideMenuContainer::installPanGesture(QWidget* view) {
    auto* pan = new PanGestureRecognizer(view);
    pan->setMinimumDistance(10);
    // Only a mostly horizontal drag moves the menu, so vertical scrolling keeps working.
    connect(pan, &PanGestureRecognizer::panned, this, [this, pan](PanGestureRecognizer::State state) {
        const QPointF t = pan->translation();
        switch (state) {
            case PanGestureRecognizer::State::began:
                if (slide_) slide_->stop();
                panStart_ = offset_;
                break;
            case PanGestureRecognizer::State::changed:
                if (std::abs(t.x()) < std::abs(t.y()) && offset_ == panStart_) break;
                offset_ = std::clamp(panStart_ + int(t.x()), 0, revealWidth());
                place();
                break;
            case PanGestureRecognizer::State::ended:
            case PanGestureRecognizer::State::cancelled:
                setOpen(offset_ > revealWidth() / 2, true);
                break;
            default:
                break;
        }
    });
}

bool SideMenuContainer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == shield_ && event->type() == QEvent::MouseButtonPress) {
        pressAt_ = static_cast<QMouseEvent*>(event)->globalPosition();
        return true;
    }
    if (watched == shield_ && event->type() == QEvent::MouseButtonRelease) {
        // A click, not the end of a drag (the drag decides by itself where the menu goes).
        if (QLineF(pressAt_, static_cast<QMouseEvent*>(event)->globalPosition()).length() < 10) setOpen(false, true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tessary
