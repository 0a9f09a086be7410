/*
 * Paints one line of plain text cut to the current width, while text() and the size hint still
 * answer for the whole string.
 */
#include "ElidedLabel.h"

#include <QPainter>

namespace tessary {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QSize ElidedLabel::sizeHint() const {
    if (text().isEmpty()) return {0, 0};
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(text()), fm.height()};
}

// Zero width lets a layout squeeze the label below its text; the height stays that of the full
// hint.
QSize ElidedLabel::minimumSizeHint() const { return {0, sizeHint().height()}; }

QString ElidedLabel::shownText() const { return fontMetrics().elidedText(text(), Qt::ElideRight, width()); }

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

}  // namespace tessary
