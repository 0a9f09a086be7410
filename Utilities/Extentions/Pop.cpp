#include "Utilities/Extentions/Pop.h"

#include <QEasingCurve>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include "Utilities/Extentions/LayerEffect.h"

namespace tessary {

namespace {

const char* const popKey = "pop";

// The platform's ease-out pacing: a cubic Bézier through (0.58, 1).
QEasingCurve easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

}  // namespace

QVariantAnimation* pop(QWidget* widget) {
    LayerEffect* effect = LayerEffect::forWidget(widget);
    if (!effect) return nullptr;
    // One animation under the key: a second call replaces the running one.
    if (auto* running = effect->findChild<QVariantAnimation*>(QLatin1String(popKey), Qt::FindDirectChildrenOnly)) {
        running->stop();
        delete running;
    }
    auto* animation = new QVariantAnimation(effect);
    animation->setObjectName(QLatin1String(popKey));
    animation->setDuration(800);
    animation->setEasingCurve(easeOut());
    // Five values at evenly spaced times.
    animation->setKeyValueAt(0.0, 0.0);
    animation->setKeyValueAt(0.25, 0.2);
    animation->setKeyValueAt(0.5, -0.2);
    animation->setKeyValueAt(0.75, 0.2);
    animation->setKeyValueAt(1.0, 0.0);
    QPointer<LayerEffect> target(effect);
    QObject::connect(animation, &QVariantAnimation::valueChanged, effect, [target](const QVariant& value) {
        if (target) target->setAdditiveScale(value.toReal());
    });
    // Removed on completion: the additive part goes back to nothing.
    QObject::connect(animation, &QVariantAnimation::finished, effect, [target, animation] {
        if (target) target->setAdditiveScale(0);
        animation->deleteLater();
    });
    animation->start();
    return animation;
}

}  // namespace tessary
