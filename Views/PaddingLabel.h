#pragma once

#include <QLabel>

#include "Views/PaintCache.h"

namespace tessary {

// A label that keeps fixed insets (points) between its edges and its text, both where it
// draws the text and in its natural size (sizeHint is the plain label's, grown by the insets).
// The insets are the label's contents margins; set them through the setters here.
//
// Made only with the parameterless constructor, then placed by its owner (a layout or
// setParent). The other QLabel constructors are deleted; the app never loads views from
// interface files, so there is no archive-loading path to refuse at run time.
//
// Plain text on one line is drawn, with the style sheet's background and border, into a
// picture kept per look (text, font, palette, alignment, size, style, device pixel ratio): the
// arc's frames underneath repaint the label many times a second and only copy it.
class PaddingLabel final : public QLabel {
    Q_OBJECT

public:
    PaddingLabel();
    explicit PaddingLabel(QWidget* parent) = delete;
    explicit PaddingLabel(const QString& text, QWidget* parent = nullptr) = delete;

    qreal topInset() const { return topInset_; }
    qreal bottomInset() const { return bottomInset_; }
    qreal leftInset() const { return leftInset_; }
    qreal rightInset() const { return rightInset_; }
    void setTopInset(qreal inset);
    void setBottomInset(qreal inset);
    void setLeftInset(qreal inset);
    void setRightInset(qreal inset);

    // How many times the label has been drawn into its picture.
    int pictures() const { return picture_.recordings(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyInsets();
    bool drawsPlainText() const;
    void drawBackground(QPainter& painter);
    void drawText(QPainter& painter);

    struct Look {
        QString text;
        int alignment = 0;
        QSize size;
        QRect box;
        bool enabled = true;
        WidgetStyling styling;
        bool operator==(const Look&) const = default;
    };
    KeyedPaintCache<Look> picture_;

    qreal topInset_ = 4;
    qreal bottomInset_ = 4;
    qreal leftInset_ = 8;
    qreal rightInset_ = 8;
};

}  // namespace tessary
