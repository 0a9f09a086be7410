#pragma once

#include <QAbstractButton>
#include <QColor>

class QPropertyAnimation;

namespace tessary {

// An on/off switch in the phone's look: a pill-shaped track that fills with the on colour and
// a white knob that slides across. A click anywhere on it flips it; toggled() reports every
// change, from the user or from setChecked(). The knob slides when the switch is on screen and
// jumps when it is not.
class Switch final : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(qreal knobPosition READ knobPosition WRITE setKnobPosition)

public:
    static constexpr int kWidth = 51;
    static constexpr int kHeight = 31;
    static constexpr int kSlideMs = 250;

    explicit Switch(QWidget* parent = nullptr);

    // The platform's default on colour (a green).
    static QColor defaultOnTintColor();
    void setOnTintColor(const QColor& color);

    // 0 with the knob at the left (off), 1 at the right (on); in between while it slides.
    qreal knobPosition() const { return knob_; }
    void setKnobPosition(qreal position);
    bool isSliding() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void slideTo(bool on);

    QColor onTint_;
    qreal knob_ = 0;
    bool keyboardFocus_ = false;  // the focus ring shows only when reached with the keyboard
    QPropertyAnimation* slide_ = nullptr;
};

}  // namespace tessary
