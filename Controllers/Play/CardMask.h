#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace tessary {

// Masks a label with a white background behind its white text, so it cannot be read, and
// takes the mask off in a fade. The background is the widget's own, so the text keeps its
// place and the layout never changes.
class CardMask final : public QObject {
    Q_OBJECT
public:
    static constexpr int kFadeMs = 300;

    explicit CardMask(QWidget* label);

    void cover();    // at once
    void uncover();  // 0.3 s, ease-in, back to clear
    bool isCovered() const { return alpha_ > 0; }

private:
    void setAlpha(int alpha);

    QPointer<QWidget> label_;
    QPointer<QVariantAnimation> fade_;
    int alpha_ = 0;
};

}  // namespace tessary
