#pragma once

#include <QPushButton>
#include <QStyle>

#include "Views/PaintCache.h"

namespace tessary {

// A push button that keeps what its style draws (style sheet borders, icon, text) as a picture
// per look: state (pressed, focus, hover, enabled), size, text, icon, palette, font, style and
// device pixel ratio. The arc's frames underneath repaint it many times a second; they copy
// the picture instead of stroking the rounded border and drawing the text again.
class CachedButton final : public QPushButton {
    Q_OBJECT
public:
    explicit CachedButton(QWidget* parent = nullptr) : QPushButton(parent) {}

    // How many times the button has been drawn into its picture.
    int pictures() const { return picture_.recordings(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Look {
        QStyle::State state;
        int features = 0;
        QRect rect;
        QString text;
        qint64 icon = 0;
        QSize iconSize;
        WidgetStyling styling;
        bool operator==(const Look&) const = default;
    };
    KeyedPaintCache<Look> picture_;
};

}  // namespace tessary
