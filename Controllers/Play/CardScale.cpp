#include "Controllers/Play/CardScale.h"

#include <algorithm>
#include <cmath>

namespace tessary {

double cardScale(const QSizeF& window) {
    if (window.isEmpty()) return 1.0;
    const double fits =
        std::min(window.width() / kCardReferenceSize.width(), window.height() / kCardReferenceSize.height());
    // Hundredths, so that a window dragged a pixel wider does not lay the card out again.
    const double rounded = std::floor(fits * 100) / 100;
    return std::clamp(rounded, kCardLeastScale, kCardMostScale);
}

}  // namespace tessary
