#include "Views/ArcPainter.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tessary {

namespace {

QColor toColor(Rgb rgb) {
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

// Room on each side of an edge's sweep for the 1-point outline and its antialiasing.
constexpr double bandMargin = 2;

constexpr double penWidth = 1;

// Points along a cubic edge, each moved `distance` along the normal to the right of the
// direction of travel (outward for both edges of the card, as the outline runs).
QPolygonF outsetEdge(ArcPoint from, const ArcSegment& edge, double distance) {
    constexpr int segments = 128;
    const ArcPoint p0 = from, p1 = edge.c1, p2 = edge.c2, p3 = edge.to;
    QPolygonF points;
    points.reserve(segments + 3);
    for (int i = 0; i <= segments; ++i) {
        const double t = static_cast<double>(i) / segments;
        const double u = 1 - t;
        const double x = u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x;
        const double y = u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y;
        const double dx = 3 * u * u * (p1.x - p0.x) + 6 * u * t * (p2.x - p1.x) + 3 * t * t * (p3.x - p2.x);
        const double dy = 3 * u * u * (p1.y - p0.y) + 6 * u * t * (p2.y - p1.y) + 3 * t * t * (p3.y - p2.y);
        const double length = std::hypot(dx, dy);
        if (length > 0)
            points << QPointF(x + distance * dy / length, y - distance * dx / length);
        else
            points << QPointF(x, y);
    }
    return points;
}

}  // namespace

QPainterPath arcPath(const ArcGeometry& arc) {
    QPainterPath path;
    for (const ArcSegment& s : arc.path()) {
        switch (s.kind) {
            case ArcSegment::Kind::moveTo:
                path.moveTo(s.to.x, s.to.y);
                break;
            case ArcSegment::Kind::lineTo:
                path.lineTo(s.to.x, s.to.y);
                break;
            case ArcSegment::Kind::cubicTo:
                path.cubicTo(s.c1.x, s.c1.y, s.c2.x, s.c2.y, s.to.x, s.to.y);
                break;
        }
    }
    return path;
}

// Antialiasing the whole outline costs several plain fills, and almost all of the card is flat
// colour. So only the two vertical bands the curved edges sweep through are drawn as shapes;
// left of the left band is surround, between the bands is card, right of the right band is
// surround, all filled as plain rectangles. The straight top and bottom of the outline lie
// outside the view. When the bands meet (a drag across the whole width) the outline is drawn
// the plain way.
//
// In a band, fill and outline share one colour, so together they cover the card side of the
// edge plus half the pen's width beyond it: one antialiased polygon whose outer side is the
// edge moved out by half a point along its normal (the edge's curvature radius is tens of
// points, far above half a point, so the offset curve is exact to well under a pixel). Its
// card side closes inside the flat card area, where its seam blends card over card.
void paintArc(QPainter& painter, const ArcGeometry& arc, const QRectF& area) {
    const auto bands = arc.bentBands(arc.center().x);
    const double leftStart = std::floor(bands[0].left - bandMargin);
    const double leftEnd = std::ceil(bands[0].right + bandMargin);
    const double rightStart = std::floor(bands[1].left - bandMargin);
    const double rightEnd = std::ceil(bands[1].right + bandMargin);
    if (leftEnd + 2 >= rightStart) {
        paintArcPlainly(painter, arc, area);
        return;
    }
    painter.save();
    const QColor card = toColor(arc.colors().card);
    const QColor surround = toColor(arc.colors().surround);

    const double top = area.top();
    const double height = area.height();
    auto fill = [&](double from, double to, const QColor& color) {
        from = std::max(from, area.left());
        to = std::min(to, area.right());
        if (to > from) painter.fillRect(QRectF(from, top, to - from, height), color);
    };
    fill(area.left(), leftStart, surround);
    fill(leftStart, leftEnd, surround);
    fill(leftEnd, rightStart, card);
    fill(rightStart, rightEnd, surround);
    fill(rightEnd, area.right(), surround);

    const ArcPath outline = arc.path();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(card);
    auto drawEdge = [&](double bandStart, double bandEnd, ArcPoint from, const ArcSegment& edge, double seamX) {
        if (bandEnd <= area.left() || bandStart >= area.right()) return;
        QPolygonF shape = outsetEdge(from, edge, 0.5 * penWidth);
        shape << QPointF(seamX, shape.last().y()) << QPointF(seamX, shape.first().y());
        painter.drawPolygon(shape);
    };
    drawEdge(leftStart, leftEnd, outline[3].to, outline[4], leftEnd + 1);
    drawEdge(rightStart, rightEnd, outline[1].to, outline[2], rightStart - 1);
    painter.restore();
}

void paintArcPlainly(QPainter& painter, const ArcGeometry& arc, const QRectF& area) {
    painter.save();
    const QColor card = toColor(arc.colors().card);
    painter.fillRect(area, toColor(arc.colors().surround));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(card, penWidth));
    painter.setBrush(card);
    painter.drawPath(arcPath(arc));
    painter.restore();
}

}  // namespace tessary
