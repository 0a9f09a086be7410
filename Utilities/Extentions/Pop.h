#pragma once

class QWidget;
class QVariantAnimation;

namespace tessary {

// A short scale wobble that draws the eye to a widget: 1 → 1.2 → 0.8 → 1.2 → 1 over 0.8 s,
// easing out, added on top of the widget's own scale. Calling it again while it runs starts it
// over. The widget's geometry never changes. Returns the running animation (owned by the
// widget's LayerEffect), or null when the widget carries an effect of another kind.
QVariantAnimation* pop(QWidget* widget);

}  // namespace tessary
