#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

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

// The largest difference of one colour channel between two images; 256 when their sizes
// differ. Kept premultiplied pixels may round by one level.
inline int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 256;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int most = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            most = std::max(
                {most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

// `widget` alone, drawn at `ratio` device pixels a point over `background`, as one image pixel
// per device pixel.
inline QImage renderedAt(QWidget& widget, qreal ratio, QColor background) {
    QImage image((QSizeF(widget.size()) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    image.setDevicePixelRatio(1);
    return image;
}

}  // namespace tessary::testing
