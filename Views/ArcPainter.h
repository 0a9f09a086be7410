#pragma once

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include "core/ArcGeometry.h"

class QPainter;

namespace tessary {

// The card's outline as a painter path, in the view's coordinates.
QPainterPath arcPath(const ArcGeometry& arc);

// Paints the surround over `area` and the card (fill and 1-point outline, antialiased) on top.
// The painter's device pixel ratio takes care of high-density screens.
// Only the bands the bent edges sweep through are drawn as antialiased shapes; the rest is
// plain rectangles of one colour.
void paintArc(QPainter& painter, const ArcGeometry& arc, const QRectF& area);

// The same picture drawn the plain way: the surround, then the whole outline filled and
// stroked. The reference paintArc() must match; also what it falls back to.
void paintArcPlainly(QPainter& painter, const ArcGeometry& arc, const QRectF& area);

}  // namespace tessary
