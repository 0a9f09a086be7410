#pragma once

#include <QLabel>

namespace tessary {

// A label that keeps fixed insets (points) between its edges and its text, both where it
// draws the text and in its natural size (sizeHint is the plain label's, grown by the insets).
// The insets are the label's contents margins; set them through the setters here.
//
// Made only with the parameterless constructor, then placed by its owner (a layout or
// setParent). The other QLabel constructors are deleted; the app never loads views from
// interface files, so there is no archive-loading path to refuse at run time.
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

private:
    void applyInsets();

    qreal topInset_ = 4;
    qreal bottomInset_ = 4;
    qreal leftInset_ = 8;
    qreal rightInset_ = 8;
};

}  // namespace tessary
