#include "Views/PaddingLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

namespace tessary {

PaddingLabel::PaddingLabel() : QLabel(nullptr) {
    applyInsets();
    // The background (the style sheet's border) is drawn here with the text, into the picture.
    setAttribute(Qt::WA_NoSystemBackground);
}

void PaddingLabel::setTopInset(qreal inset) {
    topInset_ = inset;
    applyInsets();
}

void PaddingLabel::setBottomInset(qreal inset) {
    bottomInset_ = inset;
    applyInsets();
}

void PaddingLabel::setLeftInset(qreal inset) {
    leftInset_ = inset;
    applyInsets();
}

void PaddingLabel::setRightInset(qreal inset) {
    rightInset_ = inset;
    applyInsets();
}

void PaddingLabel::applyInsets() {
    // QLabel draws inside its contents rectangle and adds the margins to its size hints, which
    // is exactly an inset text rectangle and a grown natural size.
    setContentsMargins(qRound(leftInset_), qRound(topInset_), qRound(rightInset_), qRound(bottomInset_));
}

bool PaddingLabel::drawsPlainText() const {
    const bool plain = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(text()));
    return plain && pixmap().isNull() && !movie() && !wordWrap() && !buddy() && margin() == 0;
}

void PaddingLabel::drawBackground(QPainter& painter) {
    // What the widget's background pass would have drawn.
    if (autoFillBackground()) painter.fillRect(rect(), palette().brush(backgroundRole()));
    if (testAttribute(Qt::WA_StyledBackground)) {
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    }
}

void PaddingLabel::drawText(QPainter& painter) {
    // A one-line plain text label's drawing, as QLabel does it.
    drawFrame(&painter);
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const Qt::Alignment align = QStyle::visualAlignment(direction, alignment());
    QRect box = contentsRect();
    int indent = this->indent();
    if (indent < 0 && frameWidth()) indent = fontMetrics().horizontalAdvance(u'x') / 2;
    if (indent > 0) {
        if (align & Qt::AlignLeft) box.setLeft(box.left() + indent);
        if (align & Qt::AlignRight) box.setRight(box.right() - indent);
        if (align & Qt::AlignTop) box.setTop(box.top() + indent);
        if (align & Qt::AlignBottom) box.setBottom(box.bottom() - indent);
    }
    const int flags = int(align) | (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    style()->drawItemText(&painter, box, flags, palette(), isEnabled(), text(), foregroundRole());
}

void PaddingLabel::paintEvent(QPaintEvent* event) {
    if (!drawsPlainText()) {
        {
            QPainter painter(this);
            drawBackground(painter);
        }
        QLabel::paintEvent(event);
        return;
    }
    const Look look{text(), int(alignment()), size(), contentsRect(), isEnabled(), WidgetStyling::of(*this)};
    QPainter painter(this);
    picture_.draw(painter, rect(), look, [this](QPainter& p) {
        drawBackground(p);
        drawText(p);
    });
}

void PaddingLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange) picture_.invalidate();
    QLabel::changeEvent(event);
}

}  // namespace tessary
