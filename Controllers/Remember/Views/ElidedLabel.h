#pragma once

#include <QLabel>

namespace tessary {

// A one-line label that keeps its whole text but draws it cut short with an ellipsis when it
// is wider than the label. With no text it takes no height, like a platform label.
class ElidedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text as drawn at the label's current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessary
