#include "Utilities/Extentions/Contrast.h"

#include <algorithm>
#include <cmath>

namespace tessary {

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor darkenedForWhiteText(const QColor& background, double ratio) {
    const QColor white(Qt::white);
    QColor color = QColor::fromRgba(background.rgba());
    if (contrastRatio(color, white) >= ratio) return color;
    // HSL lightness falls one step at a time: the first step that reads is the lightest
    // colour of that hue that does, so the card stays as close to its palette as it can.
    float hue = 0, saturation = 0, lightness = 0, alpha = 0;
    color.getHslF(&hue, &saturation, &lightness, &alpha);
    for (int step = static_cast<int>(std::floor(lightness * 1000)); step >= 0; --step) {
        // Checked as the 8-bit colour that is painted, not the finer one HSL gives.
        color = QColor::fromRgba(QColor::fromHslF(hue, saturation, step / 1000.0f, alpha).rgba());
        if (contrastRatio(color, white) >= ratio) return color;
    }
    return QColor(Qt::black);
}

}  // namespace tessary
