#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace tessary::testing {

// The bounding box of pixels that differ from `background` within `area` (whole image if
// empty); an empty rectangle when there are none.
inline QRect inkBounds(const QImage& image, QColor background, QRect area = {}) {
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    if (area.isNull()) area = img.rect();
    area &= img.rect();
    int left = area.right() + 1, right = area.left() - 1, top = area.bottom() + 1, bottom = area.top() - 1;
    const QRgb bg = background.rgba();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (img.pixel(x, y) == bg) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < left) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace tessary::testing
