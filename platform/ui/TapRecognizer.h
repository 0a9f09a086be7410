#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace tessary {

// Recognises a tap (press and release of the left button, or one finger, without moving more
// than a few points) on a widget. It only watches: the events go on to the widget and its
// parents, so a pan recogniser above still sees a drag that starts on the widget. Because a
// parent that takes the press also takes the rest of the sequence, the recogniser watches the
// widget's ancestors too: make it once the widget has its place in the tree. A widget that
// takes the keyboard focus is tapped by Space, Enter or Return while it has it.
class TapRecognizer final : public QObject {
    Q_OBJECT
public:
    static constexpr qreal kSlop = 10;

    // Watches `view` and is owned by it.
    explicit TapRecognizer(QWidget* view);

signals:
    void recognized();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> view_;
    bool down_ = false;
    QPointF start_;
};

}  // namespace tessary
