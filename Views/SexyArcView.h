#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <memory>

#include "core/ArcGeometry.h"
#include "Views/FrameTicker.h"
#include "Views/PanGestureRecognizer.h"
#include "core/SexyArcViewDelegate.h"

class QPainterPath;

namespace tessary {

// The player's card surface and its only way of changing cards: a card whose side edges bend
// toward the finger while it drags, and which, at the lift, reports the swipe, takes the colour
// that showed in the bulge and springs back with a wobble over 0.4 s. No pan can begin during
// that bounce. The geometry and the spring live in ArcGeometry; this widget feeds it pans and
// frames and paints its outline.
//
// Made only with the parameterless constructor; there is no archive-loading path in this app,
// so the other constructors are deleted rather than refused at run time.
class SexyArcView final : public QWidget {
    Q_OBJECT

public:
    // How far the pointer moves before a pan begins, in points.
    static constexpr qreal kPanSlop = 10;

    SexyArcView();
    explicit SexyArcView(QWidget* parent) = delete;
    ~SexyArcView() override;

    // Not owned, and not watched: the owner that sets a delegate clears it (setDelegate(nullptr))
    // before the delegate goes away. The player owns both and sets it once.
    void setDelegate(SexyArcViewDelegate* delegate) { delegate_ = delegate; }
    SexyArcViewDelegate* delegate() const { return delegate_; }

    // What drives the bounce's frames; a DisplayFrameTicker unless replaced (tests use a
    // ManualFrameTicker). Not while a bounce runs.
    void setFrameTicker(std::unique_ptr<FrameTicker> ticker);
    bool isTicking() const { return ticker_ && ticker_->isRunning(); }
    // Where the next surround colour comes from; randomPaletteColor() unless replaced.
    void setPaletteColorSource(std::function<QColor()> source) { nextColor_ = std::move(source); }

    const ArcGeometry& arc() const { return arc_; }
    // The high-contrast look: every colour the card takes is shown darkened until white text
    // on it reads at WCAG AA. The palette colours underneath are kept, so turning it off
    // gives back the card's own colours.
    void setHighContrast(bool on);
    bool highContrast() const { return highContrast_; }
    // The colours as shown, in the look in use.
    QColor primaryColor() const;
    QColor bgrColor() const;
    // The surround: the view's own background.
    QColor surroundColor() const;
    bool isBounced() const { return arc_.isBounced(); }
    Direction direction() const { return arc_.direction(); }

    // A swipe without a finger (the keyboard): asked, reported and bounced exactly like a pan
    // that ends at once. False when no pan could begin now (during a bounce, or refused).
    bool performSwipe(Direction direction);

    // The card's outline for the current state, in the view's coordinates.
    QPainterPath cardPath() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The pan recogniser watches these; taking them here keeps a drag on the card from also
    // reaching the widgets behind it.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool shouldBeginPan();
    void handlePan(PanGestureRecognizer::State state);
    void startBounce();
    void tick(double seconds);
    void finishBounce();
    // Repaints what differs between the control point at x = fromX and where it is now.
    void updateBent(double fromX);
    ArcGeometry::Colors shownColors() const;

    SexyArcViewDelegate* delegate_ = nullptr;
    ArcGeometry arc_;
    PanGestureRecognizer* pan_ = nullptr;  // owned by this widget
    std::unique_ptr<FrameTicker> ticker_;
    std::function<QColor()> nextColor_;
    bool highContrast_ = false;
};

}  // namespace tessary
