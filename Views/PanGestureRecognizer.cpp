/*
 * Turns a widget's left-button mouse events or one touch point into a pan, one sequence at a time.
 * The event filter picks the events that belong to the sequence being followed and hands their
 * global positions to press(), move() and release(), or calls cancel() when it is cut off.
 * tracking_ marks a sequence in progress, fromTouch_ which input owns it, and state_ how far the
 * pan has got.
 */
#include "Views/PanGestureRecognizer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>
#include <cmath>

namespace tessary {

PanGestureRecognizer::PanGestureRecognizer(QWidget* view) : QObject(view), view_(view) {
    if (view) {
        view->setAttribute(Qt::WA_AcceptTouchEvents);
        view->installEventFilter(this);
    }
}

bool PanGestureRecognizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Mouse events made from touches we already follow are the same finger twice.
            if (mouse->button() != Qt::LeftButton || mouse->source() != Qt::MouseEventNotSynthesized) return false;
            if (tracking_) return false;
            fromTouch_ = false;
            press(mouse->globalPosition());
            return false;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!tracking_ || fromTouch_ || !(mouse->buttons() & Qt::LeftButton)) return false;
            move(mouse->globalPosition());
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!tracking_ || fromTouch_ || mouse->button() != Qt::LeftButton) return false;
            release(mouse->globalPosition());
            return false;
        }
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            auto* touch = static_cast<QTouchEvent*>(event);
            if (touch->points().isEmpty()) return false;
            if (event->type() == QEvent::TouchBegin) {
                if (tracking_) return false;
                const QEventPoint& point = touch->points().first();
                fromTouch_ = true;
                touchId_ = point.id();
                press(point.globalPosition());
                event->accept();
                // Accepting the begin event makes Qt deliver the rest of the touch here; returning
                // true keeps it from the widget's own handlers.
                return true;
            }
            if (!tracking_ || !fromTouch_) return false;
            for (const QEventPoint& point : touch->points()) {
                if (point.id() != touchId_) continue;
                // The followed finger can lift while others stay down; that arrives as a
                // TouchUpdate with this point released.
                if (point.state() == QEventPoint::Released || event->type() == QEvent::TouchEnd) {
                    release(point.globalPosition());
                } else if (point.state() == QEventPoint::Updated) {
                    move(point.globalPosition());
                }
            }
            event->accept();
            return true;
        }
        case QEvent::TouchCancel:
            if (tracking_ && fromTouch_) cancel();
            return false;
        case QEvent::Hide:
        case QEvent::EnabledChange:
            // EnabledChange also arrives when the widget is enabled again, which must not cut the
            // pan.
            if (tracking_ && (event->type() == QEvent::Hide || !view_->isEnabled())) cancel();
            return false;
        default:
            return false;
    }
}

void PanGestureRecognizer::press(QPointF globalPosition) {
    tracking_ = true;
    state_ = State::possible;
    start_ = globalPosition;
    translation_ = {};
}

void PanGestureRecognizer::move(QPointF globalPosition) {
    translation_ = globalPosition - start_;
    if (state_ == State::possible) {
        // With a minimum of 10, a move by (6, 7) is about 9.2 long and waits, while (6, 8) is
        // exactly 10 and goes on. With a minimum of 0, isNull() still holds back a move that went
        // nowhere.
        if (std::hypot(translation_.x(), translation_.y()) < minimumDistance_ || translation_.isNull()) return;
        if (shouldBegin_ && !shouldBegin_()) {
            // A refusal lasts for the sequence: later moves only update translation_, and the lift
            // reports nothing.
            state_ = State::failed;
            return;
        }
        report(State::began);
        return;
    }
    if (state_ == State::began || state_ == State::changed) report(State::changed);
}

void PanGestureRecognizer::release(QPointF globalPosition) {
    const State state = state_;
    translation_ = globalPosition - start_;
    // Clears state_, hence the copy above, but leaves translation_ alone, so a receiver of ended
    // can still read the final displacement.
    reset();
    if (state == State::began || state == State::changed) report(State::ended);
}

void PanGestureRecognizer::cancel() {
    const bool running = state_ == State::began || state_ == State::changed;
    reset();
    if (running) report(State::cancelled);
}

void PanGestureRecognizer::reset() {
    tracking_ = false;
    fromTouch_ = false;
    touchId_ = -1;
    state_ = State::possible;
}

void PanGestureRecognizer::report(State state) {
    // Ended and cancelled are reported after the recogniser has reset, ready for the next pan.
    if (state == State::began || state == State::changed) state_ = state;
    // The receiver may delete the view (and with it this recogniser); nothing follows the emit.
    emit panned(state);
}

}  // namespace tessary
