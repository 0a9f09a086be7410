#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <functional>

class QMouseEvent;
class QTouchEvent;
class QWidget;

namespace tessary {

// A one-finger pan from mouse or touch events on a widget (the left button stands in for the
// finger). Watches its widget through an event filter and reports its state changes through
// panned(): began once the finger has moved at least minimumDistance() from where it went
// down (and shouldBegin, if set, agrees), changed on each later move, then ended at the lift
// or cancelled when the sequence is cut off (touch cancel, the widget hidden or disabled).
// A pan that is refused or never moves reports nothing. translation() is the finger's
// displacement since it went down, in the widget's coordinates.
class PanGestureRecognizer final : public QObject {
    Q_OBJECT

public:
    enum class State { possible, began, changed, ended, cancelled, failed };
    Q_ENUM(State)

    // Watches `view` and is owned by it.
    explicit PanGestureRecognizer(QWidget* view);

    QWidget* view() const { return view_; }
    State state() const { return state_; }
    QPointF translation() const { return translation_; }

    // Asked once per sequence, just before it would begin.
    void setShouldBegin(std::function<bool()> shouldBegin) { shouldBegin_ = std::move(shouldBegin); }
    void setMinimumDistance(qreal points) { minimumDistance_ = points; }
    qreal minimumDistance() const { return minimumDistance_; }

    // Ends a running pan as cancelled.
    void cancel();

signals:
    void panned(tessary::PanGestureRecognizer::State state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(QPointF globalPosition);
    void move(QPointF globalPosition);
    void release(QPointF globalPosition);
    void reset();
    void report(State state);

    QPointer<QWidget> view_;
    std::function<bool()> shouldBegin_;
    qreal minimumDistance_ = 0;
    State state_ = State::possible;
    bool tracking_ = false;
    bool fromTouch_ = false;
    int touchId_ = -1;
    QPointF start_;
    QPointF translation_;
};

}  // namespace tessary
