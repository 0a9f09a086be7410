#pragma once

#include <QLabel>

namespace tessary {

// A one-line label that shrinks its font to fit its width instead of wrapping or cutting the
// text (down to a third of the font's size).
class FitLabel final : public QLabel {
    Q_OBJECT
public:
    FitLabel() = default;
    // The font size the text is drawn at for the current width.
    qreal fittedPixelSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessary
