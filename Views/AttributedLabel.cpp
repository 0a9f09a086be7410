#include "AttributedLabel.h"

#include <QPainter>
#include <cmath>

namespace tessary {

AttributedLabel::AttributedLabel() : QLabel(nullptr) {}

void AttributedLabel::setAttributedText(const AttributedText& text) {
    attributed_ = text;
    setText(text.text());  // the plain text stays readable through text()
    updateGeometry();
    update();
}

bool AttributedLabel::showsAttributed() const { return !attributed_.isEmpty() && attributed_.text() == text(); }

AttributedText AttributedLabel::attributedText() const { return showsAttributed() ? attributed_ : AttributedText(); }

QSize AttributedLabel::sizeHint() const {
    if (!showsAttributed()) return QLabel::sizeHint();
    const QSizeF size = attributed_.size();
    const QMargins m = contentsMargins();
    return QSize(static_cast<int>(std::ceil(size.width())) + m.left() + m.right(),
                 static_cast<int>(std::ceil(size.height())) + m.top() + m.bottom());
}

QSize AttributedLabel::minimumSizeHint() const {
    return showsAttributed() ? sizeHint() : QLabel::minimumSizeHint();
}

void AttributedLabel::paintEvent(QPaintEvent* event) {
    if (!showsAttributed()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    attributed_.draw(painter, QRectF(contentsRect()), alignment());
}

}  // namespace tessary
