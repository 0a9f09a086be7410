/*
 * Draws a prompt around a target widget, working out all geometry afresh from the target's current
 * place, so painting and hit testing agree after a move or resize. Clicks and keys meet in
 * clickAt(), which notes whether the target was hit, dismisses the mark and then tells the
 * delegate. CoachMarkSequence only steps through its marks and hears of no dismissal itself: its
 * user must call next().
 */
#include "platform/ui/CoachMarks.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tessary {

namespace {
constexpr qreal kTextWidth = 240;
constexpr qreal kGap = 20;
}  // namespace

CoachMark::CoachMark(QWidget* target, QString primaryText, QString secondaryText, Look look, QWidget* host)
    : Overlay(host),
      target_(target),
      primary_(std::move(primaryText)),
      secondary_(std::move(secondaryText)),
      look_(std::move(look)) {}

void CoachMark::show() {
    presentOverlay();
}

QRectF CoachMark::targetRect() const {
    // A target that has been deleted gives an empty rectangle at the origin. Otherwise it must lie
    // inside this overlay's window, as mapTo() requires; the result is in window coordinates and
    // is used as the overlay's own.
    if (!target_) return {};
    return QRectF(target_->mapTo(window(), QPoint(0, 0)), QSizeF(target_->size()));
}

QRectF CoachMark::textRect() const {
    const QRectF target = targetRect();
    // A narrow window shrinks the text: at 260 wide it gets 220, which keeps a gap of 20 on both
    // sides.
    const qreal width = qMin(kTextWidth, qreal(this->width()) - 2 * kGap);
    const qreal primaryHeight =
        QFontMetricsF(look_.primaryFont).boundingRect(QRectF(0, 0, width, 1000), Qt::TextWordWrap, primary_).height();
    const qreal secondaryHeight = QFontMetricsF(look_.secondaryFont)
                                      .boundingRect(QRectF(0, 0, width, 1000), Qt::TextWordWrap, secondary_)
                                      .height();
    const qreal height = primaryHeight + 8 + secondaryHeight;
    const qreal holder = qMax(look_.targetHolderRadius, qMax(target.width(), target.height()) / 2);
    // Below the target when it sits in the top half of the window, above it otherwise.
    const bool below = target.center().y() < this->height() / 2.0;
    // With a 40 by 40 target centred at y 100 in a window 600 high and a holder radius of 44, the
    // text starts at 100 + 44 + 20 = 164.
    const qreal y = below ? target.center().y() + holder + kGap : target.center().y() - holder - kGap - height;
    qreal x = target.center().x() - width / 2;
    // Keeps the text inside the side gaps. In a window 320 wide, a target centred at x 300 asks
    // for 180 and is held to 60.
    x = qBound(kGap, x, qreal(this->width()) - kGap - width);
    return QRectF(x, y, width, height);
}

QPointF CoachMark::promptCentre() const {
    return (targetRect().center() + textRect().center()) / 2;
}

// Reaches the farthest text corner or the target's centre, whichever is farther, plus a margin of
// 40, so the circle encloses the whole text.
qreal CoachMark::promptRadius() const {
    const QRectF text = textRect();
    const QPointF c = promptCentre();
    qreal r = 0;
    for (QPointF corner :
         {text.topLeft(), text.topRight(), text.bottomLeft(), text.bottomRight(), targetRect().center()})
        r = qMax(r, QLineF(c, corner).length());
    return r + 40;
}

void CoachMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0, 0, 0, 90));
    const QPointF centre = promptCentre();
    const qreal radius = promptRadius();
    p.setPen(Qt::NoPen);
    p.setBrush(look_.backgroundColor);
    p.drawEllipse(centre, radius, radius);

    const QRectF target = targetRect();
    // Must stay the same formula as in clickAt(), so that the circle seen is the area that counts
    // as the target. A target 100 wide gives 58; one 60 wide gives 38 and falls back to a holder
    // radius of 44.
    const qreal holder = qMax(look_.targetHolderRadius, qMax(target.width(), target.height()) / 2 + 8);
    p.setBrush(look_.targetHolderColor);
    p.drawEllipse(target.center(), holder, holder);
    // The target itself, drawn in the tint colour so it reads on the white prompt.
    if (target_) {
        // The target's own drawing only (no background), so the tint lands on its text or icon.
        const qreal dpr = devicePixelRatioF();
        // Sized in device pixels to stay sharp: a 40 by 40 target at ratio 2 needs 80 by 80, still
        // drawn as 40 by 40.
        QPixmap shot(target_->size() * dpr);
        shot.setDevicePixelRatio(dpr);
        shot.fill(Qt::transparent);
        target_->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        QPainter tint(&shot);
        // SourceIn keeps the alpha already in the pixmap and replaces the colour, so only what the
        // target drew is tinted. This relies on the transparent fill before it.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(shot.rect(), look_.targetTintColor);
        tint.end();
        p.drawPixmap(target.topLeft(), shot);
    }

    const QRectF text = textRect();
    // Only the horizontal part of the look's alignment counts; the text starts at the top, as
    // textRect() assumes.
    const int flags = Qt::TextWordWrap | int(look_.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    p.setPen(look_.primaryTextColor);
    p.setFont(look_.primaryFont);
    QRectF used;
    p.drawText(text, flags, primary_, &used);
    p.setPen(look_.secondaryTextColor);
    p.setFont(look_.secondaryFont);
    // Starts 8 below the height the primary text really took, the same gap textRect() allows for.
    p.drawText(text.adjusted(0, used.height() + 8, 0, 0), flags, secondary_);
}

void CoachMark::clickAt(QPoint point) {
    if (isDismissing()) return;
    const QRectF target = targetRect();
    const qreal holder = qMax(look_.targetHolderRadius, qMax(target.width(), target.height()) / 2 + 8);
    const bool tappedTarget = QLineF(point, target.center()).length() <= holder;
    auto* delegate = delegate_;
    // The mark may be gone when the callback runs, and then nothing is reported. The delegate is a
    // plain pointer taken now: it must outlive the dismissal, and a later setDelegate() does not
    // affect this report.
    QPointer<CoachMark> self(this);
    dismissOverlay(150, [self, delegate, tappedTarget] {
        if (delegate && self) delegate->coachMarkDidDismiss(self, tappedTarget);
    });
}

// Picks the corner diagonally across from the target, 2 pixels in: a target centred at (50, 50) in
// a 320 by 480 overlay gives (318, 478).
void CoachMark::clickOutsideTarget() {
    const QRectF target = targetRect();
    // The corner farthest from the target.
    QPoint far(target.center().x() < width() / 2 ? width() - 2 : 2,
               target.center().y() < height() / 2 ? height() - 2 : 2);
    clickAt(far);
}

void CoachMark::mousePressEvent(QMouseEvent* event) {
    clickAt(event->position().toPoint());
}

void CoachMark::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Escape:
            clickOutsideTarget();
            return;
        default:
            Overlay::keyPressEvent(event);
    }
}

// Calling it again goes back to the first mark.
void CoachMarkSequence::start() {
    started_ = true;
    index_ = 0;
    if (auto* mark = current()) mark->show();
}

void CoachMarkSequence::next() {
    if (!started_ || index_ >= marks_.size()) return;
    // May step to size(), which means finished: two marks give index 0, 1, then 2, and further
    // calls change nothing. A deleted mark is not skipped; its turn shows nothing until next() is
    // called again.
    ++index_;
    if (auto* mark = current()) mark->show();
}

// Null before start(), past the last mark, or when the mark at this index has been deleted.
CoachMark* CoachMarkSequence::current() const {
    if (!started_ || index_ >= marks_.size()) return nullptr;
    return marks_[index_].data();
}

}  // namespace tessary
