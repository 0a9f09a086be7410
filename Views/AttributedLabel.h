#pragma once

#include <QLabel>

#include "AttributedText.h"

namespace tessary {

// A label that can show attributed text (mixed fonts and baseline offsets on one line) in its
// text colour and alignment. Setting plain text with setText() goes back to an ordinary label.
class AttributedLabel final : public QLabel {
    Q_OBJECT

public:
    AttributedLabel();
    explicit AttributedLabel(QWidget* parent) = delete;

    void setAttributedText(const AttributedText& text);
    // The attributed text being shown, or an empty one when the label shows plain text.
    AttributedText attributedText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool showsAttributed() const;

    AttributedText attributed_;
};

}  // namespace tessary
