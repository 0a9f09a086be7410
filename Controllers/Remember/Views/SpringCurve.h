#pragma once

#include <QEasingCurve>

namespace tessary {

// The progress of a spring that starts at rest and settles on its target within the
// animation's duration, as the platform's spring animations do: damping ratio 0.8 overshoots
// the target a little (about 1.5 %) before settling.
qreal springProgress(qreal t);
QEasingCurve springCurve();

}  // namespace tessary
