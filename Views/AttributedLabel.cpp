/*
 * Shows mixed-font text in a label while avoiding repeated work at three levels: measures are kept
 * per revision, placed pieces per revision, box and alignment, and the painted picture per
 * PictureKey. setAttributedText() advances revision_, which makes all three stale. Whenever plain
 * text is showing, size hints and painting are left to QLabel.
 */
#include "Views/AttributedLabel.h"

#include <QPainter>
#include <cmath>

namespace tessary {

AttributedLabel::AttributedLabel() : QLabel(nullptr) {}

void AttributedLabel::setAttributedText(const AttributedText& text) {
    // Setting an equal text keeps the revision, and with it the kept layout and picture.
    if (!(text == attributed_)) ++revision_;
    attributed_ = text;
    setText(text.text());  // the plain text stays readable through text()
    updateGeometry();
    update();
}

bool AttributedLabel::showsAttributed() const {
    // Comparing with text() is how a later setText() with a different string is noticed:
    // attributed_ stays stored but is no longer shown.
    return !attributed_.isEmpty() && attributed_.text() == text();
}

AttributedText AttributedLabel::attributedText() const {
    return showsAttributed() ? attributed_ : AttributedText();
}

QSize AttributedLabel::sizeHint() const {
    if (!showsAttributed()) return QLabel::sizeHint();
    const QSizeF size = measures().size();
    const QMargins m = contentsMargins();
    // Rounded up so that a fraction of a point is not cut off: a width of 40.2 with margins of 3
    // on both sides asks for 47.
    return QSize(static_cast<int>(std::ceil(size.width())) + m.left() + m.right(),
                 static_cast<int>(std::ceil(size.height())) + m.top() + m.bottom());
}

const AttributedText::Measures& AttributedLabel::measures() const {
    // measuredRevision_ starts at the largest value and revision_ at 0, so the first call
    // measures.
    if (measuredRevision_ != revision_) {
        measures_ = attributed_.measure();
        measuredRevision_ = revision_;
    }
    return measures_;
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
    // The pieces hold no colour but the key does, so a palette change redraws the picture without
    // a new layout.
    const PictureKey key{revision_, contentsRect(), int(alignment()), palette().color(foregroundRole()).rgba()};
    picture_.draw(painter, rect(), key, [this](QPainter& p) {
        p.setPen(palette().color(foregroundRole()));
        for (const Piece& piece : pieces()) {
            p.setFont(piece.font);
            p.drawStaticText(piece.topLeft, piece.text);
        }
    });
}

const std::vector<AttributedLabel::Piece>& AttributedLabel::pieces() {
    const QRect box = contentsRect();
    if (placedRevision_ == revision_ && placedBox_ == box && placedAlignment_ == alignment()) return pieces_;
    ++layouts_;
    placedRevision_ = revision_;
    placedBox_ = box;
    placedAlignment_ = alignment();
    pieces_.clear();
    for (auto& run : attributed_.place(QRectF(box), alignment(), measures())) {
        QStaticText text(run.text);
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        // Prepared with the same font that paintEvent() sets, since drawing with another would lay
        // the text out again.
        text.prepare(QTransform(), run.font);
        // A static text is placed by its top left, which lies the font's ascent above the baseline.
        const QPointF topLeft = run.origin - QPointF(0, QFontMetricsF(run.font).ascent());
        pieces_.push_back({std::move(text), run.font, topLeft});
    }
    return pieces_;
}

}  // namespace tessary
