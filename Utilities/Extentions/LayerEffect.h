#pragma once

#include <QGraphicsEffect>

namespace tessary {

// What a widget lacks next to a phone view's layer: a scale about its centre and an opacity,
// applied when it is drawn without changing its geometry. A widget has one graphics-effect
// slot, so animations that scale or fade a widget share its one LayerEffect (forWidget()).
class LayerEffect final : public QGraphicsEffect {
    Q_OBJECT
    Q_PROPERTY(qreal scale READ scale WRITE setScale)
    Q_PROPERTY(qreal additiveScale READ additiveScale WRITE setAdditiveScale)
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    explicit LayerEffect(QObject* parent = nullptr);

    // The widget's own effect, installed on first use. Null when the widget already carries an
    // effect of another kind (it is left in place).
    static LayerEffect* forWidget(QWidget* widget);

    // The model scale (1 unless someone sets it).
    qreal scale() const { return scale_; }
    void setScale(qreal scale);
    // Added to the model scale while an additive animation runs; 0 otherwise.
    qreal additiveScale() const { return additiveScale_; }
    void setAdditiveScale(qreal offset);
    // The drawn scale: scale() + additiveScale().
    qreal presentationScale() const { return scale_ + additiveScale_; }

    qreal opacity() const { return opacity_; }
    void setOpacity(qreal opacity);

    QRectF boundingRectFor(const QRectF& sourceRect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    void changed();

    qreal scale_ = 1;
    qreal additiveScale_ = 0;
    qreal opacity_ = 1;
};

}  // namespace tessary
