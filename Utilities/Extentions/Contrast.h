#pragma once

#include <QColor>

namespace tessary {

// WCAG 2 contrast: the relative luminance of an sRGB colour (0 black to 1 white) and the
// ratio between two colours' luminances (1 to 21).
double relativeLuminance(const QColor& color);
double contrastRatio(const QColor& a, const QColor& b);

// The least readable pair a card allows in its high-contrast look: every text on it, the
// small ones included, meets WCAG AA for body text.
inline constexpr double kCardTextContrast = 4.5;

// `background` as the high-contrast look shows it under white text: the same hue and
// saturation, darkened only as far as needed for `ratio` against white. A colour that already
// meets it comes back unchanged.
QColor darkenedForWhiteText(const QColor& background, double ratio = kCardTextContrast);

}  // namespace tessary
