#pragma once

#include <QSize>
#include <QSizeF>

namespace tessary {

// The card is laid out for a 375 by 667 point screen. In another window its texts, gaps and
// widths are that layout scaled by one factor, the largest that fits both the window's width
// and height, within limits: below the least the window's minimum size stops it, above the
// most the card stays centred with room around it.
inline constexpr QSizeF kCardReferenceSize{375, 667};
inline constexpr double kCardLeastScale = 0.54;
inline constexpr double kCardMostScale = 1.5;
// The smallest window every element of the card stays apart in.
inline constexpr QSize kCardMinimumWindow{320, 360};

double cardScale(const QSizeF& window);
// The texts shrink less than the gaps between them, so that they stay readable in a small
// window: never below this share of their reference size.
inline constexpr double kCardLeastTextScale = 0.75;
inline double cardTextScale(double cardScale) {
    return cardScale < kCardLeastTextScale ? kCardLeastTextScale : cardScale;
}

}  // namespace tessary
