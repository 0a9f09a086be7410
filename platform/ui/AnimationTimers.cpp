#include "platform/ui/AnimationTimers.h"

#include <QVariantAnimation>

namespace tessary {

void makeAnimationTimers() {
    // Starting an animation registers it with both timers, making them; stopping it at once
    // leaves them idle.
    QVariantAnimation animation;
    animation.setDuration(1000);
    animation.start();
    animation.stop();
}

}  // namespace tessary
