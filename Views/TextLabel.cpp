/*
 * Lays plain text out into lines, sizes the label from them and paints them through a kept
 * picture. linesAt() is the centre: the size methods and drawLines() read its result, so measuring
 * and drawing use the same line breaks. It keeps one unwrapped and one wrapped layout, and refills
 * either when text, font or width differs. Painting works out the visible area first, and the
 * lines are drawn only when the kept picture no longer matches.
 */
#include "Views/TextLabel.h"

#include <QPainter>
#include <QTextOption>
#include <cmath>
#include <limits>

namespace tessary {

namespace {

// The small allowance absorbs floating-point noise: 120.0000001 gives 120, while 120.2 still gives
// 121.
int ceilInt(qreal value) {
    return static_cast<int>(std::ceil(value - 1e-6));
}

}  // namespace

TextLabel::TextLabel(QWidget* parent) : QLabel(parent) {}

// The reference points into a member cache, so a later call that refills that cache changes what
// the caller holds.
const TextLabel::Lines& TextLabel::linesAt(qreal width) const {
    // Unwrapped (one line per paragraph) when the width is not capped or holds the longest
    // paragraph anyway, so a label given exactly its natural width never wraps its last word.
    bool wrap = wordWrap() && width >= 0;
    // The inner call passes a negative width, which turns wrapping off there, so the recursion
    // stops after one step.
    if (wrap && width >= linesAt(-1).size.width()) wrap = false;
    const qreal key = wrap ? width : -1;
    Lines& cache = wrap ? lines_ : natural_;
    if (cache.layout && cache.width == key && cache.font == font() && cache.text == text()) return cache;

    ++layouts_;
    cache.text = text();
    cache.font = font();
    cache.width = key;
    QString shown = cache.text;
    // QTextLayout treats its string as a single paragraph; the line separator forces the break
    // that a newline would not.
    shown.replace(u'\n', QChar::LineSeparator);
    auto layout = std::make_shared<QTextLayout>(shown, cache.font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::ManualWrap);
    layout->setTextOption(option);
    qreal y = 0;
    qreal widest = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(wrap ? width : qreal(QWIDGETSIZE_MAX));
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    layout->endLayout();
    cache.layout = std::move(layout);
    cache.size = QSizeF(widest, y);
    return cache;
}

qreal TextLabel::naturalWidth() const {
    return linesAt(-1).size.width();
}

QSize TextLabel::sizeHint() const {
    const QMargins m = contentsMargins();
    const qreal width = naturalWidth();
    const qreal height = linesAt(-1).size.height();
    if (text().isEmpty()) return {m.left() + m.right(), m.top() + m.bottom()};
    return {ceilInt(width) + m.left() + m.right(), ceilInt(height) + m.top() + m.bottom()};
}

QSize TextLabel::minimumSizeHint() const {
    if (!wordWrap()) return sizeHint();
    const QMargins m = contentsMargins();
    return {m.left() + m.right(), m.top() + m.bottom()};
}

int TextLabel::heightForWidth(int width) const {
    if (!wordWrap()) return sizeHint().height();
    if (text().isEmpty()) return contentsMargins().top() + contentsMargins().bottom();
    const QMargins m = contentsMargins();
    // The clamp matters because linesAt() takes a negative width as unwrapped: width 10 with
    // margins of 8 and 8 must give 0, not -6.
    const qreal inner = std::max(0, width - m.left() - m.right());
    return ceilInt(linesAt(inner).size.height()) + m.top() + m.bottom();
}

QRect TextLabel::shownArea() const {
    QRect shown = rect();
    // Each ancestor's rectangle, mapped into label coordinates, trims the result, up to and
    // including the window.
    for (const QWidget* w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        shown &= QRect(mapFrom(parent, QPoint(0, 0)), parent->size());
    }
    return shown;
}

void TextLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (text().isEmpty()) return;
    // The area is left out of the key because PaintCache compares it itself.
    const PictureKey key{text(),           font(),     palette().color(foregroundRole()).rgba(),
                         int(alignment()), wordWrap(), layoutDirection(),
                         contentsRect()};
    const QRect area = shownArea();
    picture_.draw(painter, area, key, [this, area](QPainter& p) { drawLines(p, area); });
}

void TextLabel::drawLines(QPainter& painter, const QRect& area) {
    const QRect box = contentsRect();
    const Qt::Alignment align = alignment();
    const Lines& lines = linesAt(wordWrap() ? box.width() : -1);
    qreal top = box.top();
    if (align & Qt::AlignBottom)
        top = box.bottom() + 1 - lines.size.height();
    else if (align & Qt::AlignVCenter)
        top = box.top() + (box.height() - lines.size.height()) / 2;
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    // Only the lines in or next to the area shown (ink may reach a little past a line's box):
    // a long text's lines below the window cost nothing.
    const QRectF shown = QRectF(area).translated(0, -top);
    for (int i = 0; i < lines.layout->lineCount(); ++i) {
        const QTextLine line = lines.layout->lineAt(i);
        // Lines run downwards, so the first one too low ends the loop. With 20-point lines and 100
        // to 160 shown, y = 180 is drawn and y = 200 stops.
        if (line.y() - line.height() > shown.bottom()) break;
        if (line.y() + 2 * line.height() < shown.top()) continue;
        qreal x = box.left();
        // Negative when an unwrapped line is wider than the box; centred text then overflows
        // equally on both sides.
        const qreal free = box.width() - line.naturalTextWidth();
        if (align & Qt::AlignHCenter)
            x += free / 2;
        else if (align & Qt::AlignRight)
            x += free;
        // The point is the layout's origin; the line adds its own y.
        line.draw(&painter, QPointF(x, top));
    }
}

}  // namespace tessary
