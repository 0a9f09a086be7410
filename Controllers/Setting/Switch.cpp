/*
 * Keeps the knob's position as a fraction from 0 to 1 and derives the track's colours and the
 * knob's offset from it at each paint. A change of the checked state reaches slideTo() through
 * toggled(), which either jumps the fraction to its end or starts an animation that writes it step
 * by step through the knobPosition property. Each write asks for a repaint.
 */
#include "Controllers/Setting/Switch.h"

#include <algorithm>
#include <cmath>

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

namespace tessary {

namespace {

const QColor kOffTrack(255, 255, 255);
const QColor kOffBorder(229, 229, 234);

// Works channel by channel, with t = 0 giving from and t = 1 giving to: red 255 towards 76 at t =
// 0.5 is 165.5, rounded to 166.
QColor blend(const QColor& from, const QColor& to, qreal t) {
    auto mix = [t](int a, int b) { return qRound(a + (b - a) * t); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

}  // namespace

Switch::Switch(QWidget* parent) : QAbstractButton(parent), onTint_(defaultOnTintColor()) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);  // a click flips it without leaving a focus ring
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The string must match the Q_PROPERTY name, because the animation looks the setter up by it
    // at run time.
    slide_ = new QPropertyAnimation(this, "knobPosition", this);
    slide_->setDuration(kSlideMs);
    slide_->setEasingCurve(QEasingCurve::OutCubic);
    connect(this, &QAbstractButton::toggled, this, &Switch::slideTo);
}

QColor Switch::defaultOnTintColor() {
    return QColor(0x4C, 0xD9, 0x64);
}

void Switch::setOnTintColor(const QColor& color) {
    onTint_ = color;
    update();
}

void Switch::setKnobPosition(qreal position) {
    knob_ = std::clamp<qreal>(position, 0, 1);
    update();
}

bool Switch::isSliding() const {
    return slide_->state() == QAbstractAnimation::Running;
}

QSize Switch::sizeHint() const {
    return {kWidth, kHeight};
}
QSize Switch::minimumSizeHint() const {
    return sizeHint();
}

bool Switch::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

// hasFocus() does not tell how the focus arrived, so the reason is kept here for paintEvent().
void Switch::focusInEvent(QFocusEvent* event) {
    keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
}

void Switch::slideTo(bool on) {
    const qreal target = on ? 1 : 0;
    // A slide still running would overwrite the position set below.
    slide_->stop();
    if (!isVisible()) {  // nothing to watch: take the end state at once
        setKnobPosition(target);
        return;
    }
    // A reversal mid-slide goes back from where the knob is, taking its share of the time.
    slide_->setDuration(qMax(1, qRound(kSlideMs * std::abs(target - knob_))));
    // Switching off at 0.4 slides from 0.4 to 0 in 250 × 0.4 = 100 ms.
    slide_->setStartValue(knob_);
    slide_->setEndValue(target);
    slide_->start();
}

void Switch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(0.5);

    // The inset is half the 1.5 pen width, so the border is not cut off at the widget's edge.
    const QRectF track = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const qreal radius = track.height() / 2;
    painter.setPen(QPen(blend(kOffBorder, onTint_, knob_), 1.5));
    painter.setBrush(blend(kOffTrack, onTint_, knob_));
    painter.drawRoundedRect(track, radius, radius);

    const qreal diameter = height() - 4;
    // At 51 × 31 the knob is 27 wide and travels 20, so its left edge runs from 2 to 22.
    const qreal travel = width() - 4 - diameter;
    const QRectF knob(2 + travel * knob_, 2, diameter, diameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 30));  // a soft shadow under the knob
    painter.drawEllipse(knob.translated(0, 1.5));
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0, 0, 0, 25), 0.5));
    painter.drawEllipse(knob);
    if (hasFocus() && keyboardFocus_) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track, radius, radius);
    }
}

}  // namespace tessary
