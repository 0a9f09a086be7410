#pragma once

#include <QLabel>
#include <QTextLayout>
#include <memory>

#include "Views/PaintCache.h"

namespace tessary {

// A plain-text label that lays its text out once per text, font and width and keeps the
// layout, and draws the laid-out lines once per look (text, font, colour, alignment, place,
// device pixel ratio) into a kept picture: repaints from below (the arc's frames) only copy it.
//
// With word wrap on it behaves as a multi-line label limited only by the width it is given:
// its natural width is that of its longest paragraph on one line, so a layout that caps the
// width (at most 300 points, say) makes it wrap at exactly that width, and heightForWidth()
// gives the height of the wrapped lines. Lines are the font's line spacing apart (leading
// included); a line that needs a taller fallback font (colour emoji, CJK) grows to fit it.
class TextLabel final : public QLabel {
    Q_OBJECT

public:
    explicit TextLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return wordWrap(); }
    int heightForWidth(int width) const override;

    // How many times the text has been laid out, and drawn into the picture, since the label
    // was made.
    int layouts() const { return layouts_; }
    int pictures() const { return picture_.recordings(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Lines {
        QString text;
        QFont font;
        qreal width = -1;  // the width wrapped at; negative for one line per paragraph
        std::shared_ptr<QTextLayout> layout;
        QSizeF size;
    };
    // The text laid out at `width` (content width, points), from the cache when it matches.
    const Lines& linesAt(qreal width) const;
    qreal naturalWidth() const;
    // The part of the label its parents leave visible: a long text's picture stops there.
    QRect shownArea() const;
    void drawLines(QPainter& painter, const QRect& area);

    struct PictureKey {
        QString text;
        QFont font;
        QRgb color = 0;
        int alignment = 0;
        bool wrap = false;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QRect box;
        bool operator==(const PictureKey&) const = default;
    };
    KeyedPaintCache<PictureKey> picture_;

    mutable Lines lines_;
    mutable Lines natural_;
    mutable int layouts_ = 0;
};

}  // namespace tessary
