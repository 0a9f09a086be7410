#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QPainter;
class QStyle;
class QWidget;

namespace tessary {

// What a view draws, kept as an image in device pixels and copied pixel for pixel by later
// paints. The arc's frames repaint the card's texts and buttons many times a second; copying
// their mostly transparent pixels costs far less than rasterising glyphs, scaling colour emoji
// from their bitmaps or stroking rounded borders again on every frame.
//
// The image is made for the painter's scale (the device pixel ratio) and for where the area's
// corner falls inside a device pixel, so a copy gives the pixels that drawing directly would;
// it is made again when either changes, when the area changes, or after invalidate(). Only the
// inked part is kept: one strip per run of inked rows (a text's lines), each as wide as its
// ink. A painter that rotates or shears, or an area too large to keep, is drawn on directly.
class PaintCache {
public:
    using Paint = std::function<void(QPainter&)>;

    // The owner's content changed: the next draw paints it again.
    void invalidate() { valid_ = false; }
    // Shows `area` (the painter's logical coordinates) as `paint` draws it.
    void draw(QPainter& painter, const QRect& area, const Paint& paint);
    // How many times the image has been made.
    int recordings() const { return recordings_; }

private:
    bool record(const QRect& area, QSize pixels, qreal scale, QPointF phase, QPainter& like, const Paint& paint);

    struct Strip {
        QImage ink;  // one pixel per device pixel
        QPoint at;   // its corner from the device pixel that holds area's corner
    };
    std::vector<Strip> strips_;
    QRect area_;
    qreal scale_ = 0;
    QPointF phase_;  // where area's corner lies inside its device pixel
    bool valid_ = false;
    int recordings_ = 0;
};

// A PaintCache keyed on its owner's look: a value with == holding whatever changes the
// drawing (text, font, colour, size, style...). A look other than the last one drawn draws the
// picture again, so the owner never shows a stale one.
template <typename Look>
class KeyedPaintCache {
public:
    void draw(QPainter& painter, const QRect& area, const Look& look, const PaintCache::Paint& paint) {
        if (!(look == look_)) {
            look_ = look;
            cache_.invalidate();
        }
        cache_.draw(painter, area, paint);
    }
    // A change the look does not hold (a style sheet set on a parent, say).
    void invalidate() { cache_.invalidate(); }
    int recordings() const { return cache_.recordings(); }

private:
    Look look_{};
    PaintCache cache_;
};

// What a widget's own styling brings to how it draws, for the looks of widgets drawn by their
// style: palette, font, direction, style sheet and style.
struct WidgetStyling {
    qint64 palette = 0;
    QFont font;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QString styleSheet;
    const QStyle* style = nullptr;
    static WidgetStyling of(const QWidget& widget);
    bool operator==(const WidgetStyling&) const = default;
};

}  // namespace tessary
