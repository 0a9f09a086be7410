#pragma once

#include <QLabel>
#include <QTextLayout>
#include <memory>

#include "Views/PaintCache.h"

namespace tessary {

// A one-line label that shrinks its font to fit its width instead of wrapping or cutting the
// text (down to a third of the font's size). The fitted line is laid out and drawn into a
// picture once per text, font, colour, size and device pixel ratio; later paints (the arc's
// frames underneath) copy the picture. Text this large is past the glyph cache and would otherwise be filled
// as outlines on every frame.
class FitLabel final : public QLabel {
    Q_OBJECT
public:
    FitLabel() = default;
    // The font size the text is drawn at for the current width.
    qreal fittedPixelSize() const;
    // How many times the text has been laid out, and drawn into the picture, since the label
    // was made.
    int layouts() const { return layouts_; }
    int pictures() const { return picture_.recordings(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        QString text;
        QFont font;
        int width = -1;
        std::shared_ptr<QTextLayout> layout;
    };
    const Line& fittedLine();

    struct PictureKey {
        QString text;
        QFont font;
        QRgb color = 0;
        int alignment = 0;
        QRect box;
        QSize size;
        bool operator==(const PictureKey&) const = default;
    };
    void drawLine(QPainter& painter);

    Line line_;
    int layouts_ = 0;
    KeyedPaintCache<PictureKey> picture_;
};

}  // namespace tessary
