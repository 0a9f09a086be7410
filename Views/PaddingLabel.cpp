#include "Views/PaddingLabel.h"

namespace tessary {

PaddingLabel::PaddingLabel() : QLabel(nullptr) {
    applyInsets();
}

void PaddingLabel::setTopInset(qreal inset) {
    topInset_ = inset;
    applyInsets();
}

void PaddingLabel::setBottomInset(qreal inset) {
    bottomInset_ = inset;
    applyInsets();
}

void PaddingLabel::setLeftInset(qreal inset) {
    leftInset_ = inset;
    applyInsets();
}

void PaddingLabel::setRightInset(qreal inset) {
    rightInset_ = inset;
    applyInsets();
}

void PaddingLabel::applyInsets() {
    // QLabel draws inside its contents rectangle and adds the margins to its size hints, which
    // is exactly an inset text rectangle and a grown natural size.
    setContentsMargins(qRound(leftInset_), qRound(topInset_), qRound(rightInset_), qRound(bottomInset_));
}

}  // namespace tessary
