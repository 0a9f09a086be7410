/*
 * Draws a widget scaled about its centre and faded, leaving its layout alone. The setters repaint
 * only on a real change, and those for scale go through changed() first, because the bounding
 * rectangle depends on scale but not on opacity. draw() combines both scales with the opacity.
 */
#include "Utilities/Extentions/LayerEffect.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace tessary {

LayerEffect::LayerEffect(QObject* parent) : QGraphicsEffect(parent) {}

LayerEffect* LayerEffect::forWidget(QWidget* widget) {
    if (!widget) return nullptr;
    // Installing a new effect would delete the present one, so a foreign effect is kept and the
    // cast yields null.
    if (auto* existing = widget->graphicsEffect()) return qobject_cast<LayerEffect*>(existing);
    auto* effect = new LayerEffect;
    widget->setGraphicsEffect(effect);  // the widget owns it
    return effect;
}

void LayerEffect::setScale(qreal scale) {
    if (scale_ == scale) return;
    scale_ = scale;
    changed();
}

void LayerEffect::setAdditiveScale(qreal offset) {
    if (additiveScale_ == offset) return;
    additiveScale_ = offset;
    changed();
}

void LayerEffect::setOpacity(qreal opacity) {
    // Clamped before the comparison, so setting 1.5 on an opaque effect repaints nothing.
    opacity = std::clamp<qreal>(opacity, 0, 1);
    if (opacity_ == opacity) return;
    opacity_ = opacity;
    update();
}

void LayerEffect::changed() {
    updateBoundingRect();
    update();
}

QRectF LayerEffect::boundingRectFor(const QRectF& sourceRect) const {
    // A negative scale mirrors the picture but covers the same area. At 1.2, a source 100 wide
    // reaches 60 to each side of its centre.
    const qreal s = std::abs(presentationScale());
    if (s <= 1) return sourceRect;
    const QPointF c = sourceRect.center();
    return QRectF(c.x() - sourceRect.width() * s / 2, c.y() - sourceRect.height() * s / 2, sourceRect.width() * s,
                  sourceRect.height() * s);
}

void LayerEffect::draw(QPainter* painter) {
    const qreal s = presentationScale();
    if (s == 1 && opacity_ == 1) {
        drawSource(painter);
        return;
    }
    if (opacity_ <= 0 || s == 0) return;
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull()) return;
    const QPointF centre = sourceBoundingRect(Qt::LogicalCoordinates).center();
    painter->save();
    painter->setOpacity(painter->opacity() * opacity_);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Together these three steps map a point p to centre + s * (p - centre), so the centre stays
    // put.
    painter->translate(centre);
    painter->scale(s, s);
    painter->translate(-centre);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

}  // namespace tessary
