/*
 * Draws text on one line, shrinking it in proportion when it is wider than the label. A paint
 * first consults the stored picture, and only a changed key leads to drawLine() and from there to
 * fittedLine(), which lays the text out again only for a new text, font or width. A new colour or
 * alignment therefore costs a picture but no layout.
 */
#include "Controllers/Play/FitLabel.h"

#include <QPainter>
#include <QTextOption>

namespace tessary {

// Scales the size by available over natural width. At 60 pixels, a text 400 wide in a box of 200
// gets 30; one 1000 wide would get 12 but is held at 20, a third, and overruns the box. A font set
// in points reports no pixel size, so QFontInfo supplies it.
qreal FitLabel::fittedPixelSize() const {
    const QFont base = font();
    const qreal size = base.pixelSize() > 0 ? base.pixelSize() : QFontInfo(base).pixelSize();
    const qreal natural = QFontMetricsF(base).horizontalAdvance(text());
    const qreal available = contentsRect().width();
    if (natural <= available || natural <= 0) return size;
    return qMax(size / 3, size * available / natural);
}

const FitLabel::Line& FitLabel::fittedLine() {
    const int width = contentsRect().width();
    if (line_.layout && line_.width == width && line_.font == font() && line_.text == text()) return line_;
    ++layouts_;
    line_.text = text();
    line_.font = font();
    line_.width = width;
    QFont fitted = font();
    // Rounded down so that the fraction does not push the line past the box, and at least 1
    // because Qt rejects a pixel size of zero.
    fitted.setPixelSize(qMax(1, int(fittedPixelSize())));
    QString shown = line_.text;
    shown.replace(u'\n', u' ');
    auto layout = std::make_shared<QTextLayout>(shown, fitted);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(qreal(QWIDGETSIZE_MAX));
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    line_.layout = std::move(layout);
    return line_;
}

void FitLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (text().isEmpty()) return;
    // Whatever drawLine() comes to depend on must be in this key, or an outdated picture stays on
    // screen.
    const PictureKey key{text(),           font(),         palette().color(QPalette::WindowText).rgba(),
                         int(alignment()), contentsRect(), size()};
    picture_.draw(painter, rect(), key, [this](QPainter& p) { drawLine(p); });
}

void FitLabel::drawLine(QPainter& painter) {
    const Line& fitted = fittedLine();
    if (fitted.layout->lineCount() == 0) return;
    const QTextLine line = fitted.layout->lineAt(0);
    const QRect box = contentsRect();
    const Qt::Alignment align = alignment();
    qreal x = box.left();
    if (align & Qt::AlignHCenter)
        x += (box.width() - line.naturalTextWidth()) / 2;
    else if (align & Qt::AlignRight)
        x += box.width() - line.naturalTextWidth();
    qreal y = box.top();
    if (align & Qt::AlignVCenter)
        y += (box.height() - line.height()) / 2;
    else if (align & Qt::AlignBottom)
        y += box.height() - line.height();
    painter.setPen(palette().color(QPalette::WindowText));
    line.draw(&painter, QPointF(x, y));
}

}  // namespace tessary
