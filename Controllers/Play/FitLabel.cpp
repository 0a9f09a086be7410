#include "FitLabel.h"

#include <QPainter>
#include <QStyle>

namespace tessary {

qreal FitLabel::fittedPixelSize() const {
    const QFont base = font();
    const qreal size = base.pixelSize() > 0 ? base.pixelSize() : QFontInfo(base).pixelSize();
    const qreal natural = QFontMetricsF(base).horizontalAdvance(text());
    const qreal available = contentsRect().width();
    if (natural <= available || natural <= 0) return size;
    return qMax(size / 3, size * available / natural);
}

void FitLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QFont f = font();
    f.setPixelSize(qMax(1, int(fittedPixelSize())));
    painter.setFont(f);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, text());
}

}  // namespace tessary
