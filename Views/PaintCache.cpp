#include "Views/PaintCache.h"

#include <QWidget>

#include <QPainter>
#include <QTransform>
#include <cmath>

namespace tessary {

namespace {

// Sub-pixel positions are told apart to 1/64 of a device pixel, finer than text is placed.
constexpr qreal kPhaseSteps = 64;
// Past this many device pixels (32 MB) an area is drawn directly every time instead.
constexpr qint64 kMaxPixels = 8 * 1024 * 1024;

// Runs of rows with ink, each cut to the columns its ink spans. Rows with no ink between two
// runs are dropped; runs a row or two apart are one strip (fewer copies, little more area).
std::vector<QRect> inkStrips(const QImage& image) {
    std::vector<QRect> strips;
    constexpr int kJoin = 2;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = 0;
        while (first < image.width() && !qAlpha(row[first])) ++first;
        if (first == image.width()) continue;
        int last = image.width() - 1;
        while (!qAlpha(row[last])) --last;
        const QRect line(first, y, last - first + 1, 1);
        if (!strips.empty() && y - strips.back().bottom() <= kJoin)
            strips.back() |= line;
        else
            strips.push_back(line);
    }
    return strips;
}

}  // namespace

void PaintCache::draw(QPainter& painter, const QRect& area, const Paint& paint) {
    if (area.isEmpty()) return;
    const QTransform device = painter.deviceTransform();
    const qreal scale = device.m11();
    if (device.type() > QTransform::TxScale || scale <= 0 || !qFuzzyCompare(scale, device.m22())) {
        paint(painter);
        return;
    }
    const QPointF corner = device.map(QPointF(area.topLeft()));
    const QPoint pixel(static_cast<int>(std::floor(corner.x() + 0.5 / kPhaseSteps)),
                       static_cast<int>(std::floor(corner.y() + 0.5 / kPhaseSteps)));
    const QPointF phase(std::round((corner.x() - pixel.x()) * kPhaseSteps) / kPhaseSteps,
                        std::round((corner.y() - pixel.y()) * kPhaseSteps) / kPhaseSteps);
    const QSize pixels(static_cast<int>(std::ceil(area.width() * scale + phase.x())),
                       static_cast<int>(std::ceil(area.height() * scale + phase.y())));
    if (qint64(pixels.width()) * pixels.height() > kMaxPixels) {
        paint(painter);
        return;
    }
    if (!valid_ || area != area_ || scale != scale_ || phase != phase_) {
        if (!record(area, pixels, scale, phase, painter, paint)) {
            paint(painter);
            return;
        }
    }
    if (strips_.empty()) return;

    // Device pixels one to one: the painter's own transform undone, so the copy is a plain blend.
    painter.save();
    painter.setWorldTransform(device.inverted() * painter.worldTransform());
    for (const Strip& strip : strips_) painter.drawImage(QPoint(pixel + strip.at), strip.ink);
    painter.restore();
}

bool PaintCache::record(const QRect& area, QSize pixels, qreal scale, QPointF phase, QPainter& like,
                        const Paint& paint) {
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull()) return false;  // out of memory: drawn directly
    ++recordings_;
    valid_ = true;
    area_ = area;
    scale_ = scale;
    phase_ = phase;
    canvas.fill(Qt::transparent);
    canvas.setDevicePixelRatio(scale);
    {
        // Begun as the widget's own painter is: its font, pen, brush and direction.
        QPainter p(&canvas);
        p.setRenderHints(like.renderHints());
        p.setFont(like.font());
        p.setPen(like.pen());
        p.setBrush(like.brush());
        p.setBackground(like.background());
        p.setLayoutDirection(like.layoutDirection());
        p.translate(phase / scale);
        p.translate(-QPointF(area.topLeft()));
        paint(p);
    }
    canvas.setDevicePixelRatio(1);
    strips_.clear();
    for (const QRect& strip : inkStrips(canvas)) strips_.push_back({canvas.copy(strip), strip.topLeft()});
    return true;
}

WidgetStyling WidgetStyling::of(const QWidget& widget) {
    return {widget.palette().cacheKey(), widget.font(), widget.layoutDirection(), widget.styleSheet(), widget.style()};
}

}  // namespace tessary
