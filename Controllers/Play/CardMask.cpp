/*
 * Hides a label by giving its own palette an opaque white background, and reveals it by animating
 * that background's alpha down to zero; both paths go through setAlpha().
 */
#include "Controllers/Play/CardMask.h"

#include <QPalette>

namespace tessary {

CardMask::CardMask(QWidget* label) : QObject(label), label_(label) {}

void CardMask::setAlpha(int alpha) {
    alpha_ = alpha;
    if (!label_) return;
    QPalette palette = label_->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255, alpha));
    label_->setPalette(palette);
    label_->setAutoFillBackground(alpha > 0);
    label_->update();
}

void CardMask::cover() {
    if (fade_) fade_->stop();
    setAlpha(255);
}

void CardMask::uncover() {
    if (fade_) fade_->stop();
    if (alpha_ == 0) return;
    auto* fade = new QVariantAnimation(this);
    fade->setDuration(kFadeMs);
    fade->setEasingCurve(QEasingCurve::InQuad);
    // A second uncover in mid-fade, say at alpha 120, goes on from 120 rather than jumping back to
    // 255.
    fade->setStartValue(alpha_);
    fade->setEndValue(0);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setAlpha(v.toInt()); });
    fade_ = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace tessary
