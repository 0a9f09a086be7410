/*
 * Paints a white rounded panel and, over it, the separator rectangles last passed to
 * setSeparators(), which asks for a repaint.
 */
#include "Controllers/Setting/GroupView.h"

#include <QPainter>
#include <QPainterPath>

namespace tessary {

GroupView::GroupView(QWidget* parent) : QWidget(parent) {}

void GroupView::setSeparators(std::vector<SeparatorLine> lines) {
    separators_ = std::move(lines);
    update();
}

void GroupView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    // Set before the drawing, so that lines as wide as the panel are cut off at its rounded
    // corners.
    painter.setClipPath(shape);
    painter.fillPath(shape, Qt::white);
    for (const SeparatorLine& line : separators_) {
        painter.setBrush(line.fill);
        painter.setPen(QPen(line.stroke, line.lineWidth));
        painter.drawRect(line.path);
    }
}

}  // namespace tessary
