#pragma once

#include <QLabel>
#include <QTextLayout>
#include <memory>

namespace tessary {

// A plain-text label that lays its text out once per text, font and width and keeps the
// layout, so repaints from below (the arc's frames) only draw the shaped glyphs again, from
// the glyph cache.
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

    // How many times the text has been laid out since the label was made.
    int layouts() const { return layouts_; }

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

    mutable Lines lines_;
    mutable Lines natural_;
    mutable int layouts_ = 0;
};

}  // namespace tessary
