#include "Controllers/Remember/Views/SpringCurve.h"

#include <cmath>

namespace tessary {

namespace {
constexpr qreal kDamping = 0.8;
// Natural frequency (per unit of duration) at which the envelope e^(-ζωt) has fallen to about
// 0.1 % by the end.
constexpr qreal kOmega = 8.6;
}  // namespace

qreal springProgress(qreal t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const qreal decay = kDamping * kOmega;
    const qreal damped = kOmega * std::sqrt(1 - kDamping * kDamping);
    return 1 - std::exp(-decay * t) * (std::cos(damped * t) + decay / damped * std::sin(damped * t));
}

QEasingCurve springCurve() {
    QEasingCurve curve;
    curve.setCustomType(&springProgress);
    return curve;
}

}  // namespace tessary
