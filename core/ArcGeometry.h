#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/SexyArcViewDelegate.h"

namespace tessary {

// 0xRRGGBB; the arc keeps its colours as plain values so that its model needs no GUI library.
using Rgb = std::uint32_t;

struct ArcPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const ArcPoint&, const ArcPoint&) = default;
};

// One step of the card's outline: a move, a straight line, or a cubic curve with two control
// points (c1, c2) ending at `to`.
struct ArcSegment {
    enum class Kind { moveTo, lineTo, cubicTo };
    Kind kind = Kind::moveTo;
    ArcPoint to;
    ArcPoint c1;
    ArcPoint c2;
    friend bool operator==(const ArcSegment&, const ArcSegment&) = default;
};

// The outline: move to the top-left, line to the top-right, curve down the right edge, line
// along the bottom, curve up the left edge back to the start.
using ArcPath = std::array<ArcSegment, 5>;

// The damped spring that brings a released card edge back to rest. Underdamped (ratio 0.3),
// starting toward rest at 0.9 travel distances per second; its stiffness is chosen so that
// 0.4 s is a moment the motion crosses rest, after the wobble has decayed below a thousandth
// of the travel, so the bounce can stop there exactly at rest without a visible jump.
class ArcSpring {
public:
    static constexpr double dampingRatio = 0.3;
    static constexpr double initialVelocity = 0.9;  // travel distances per second
    static constexpr double duration = 0.4;         // seconds

    // Remaining fraction of the travel at `seconds` after release: 1 at 0, exactly 0 from
    // `duration` on, negative while overshooting.
    static double displacement(double seconds);
    // The spring's natural angular frequency (rad/s).
    static double naturalFrequency();
};

// The arc swipe control without any GUI: its size, control point, pan and bounce state and
// colours, and the outline to paint. Coordinates are the view's, y growing downward.
class ArcGeometry {
public:
    static constexpr double panding = 5;        // side margin of the card at rest
    static constexpr double offsetHeight = 20;  // how far the card reaches beyond top and bottom
    static constexpr double unplaced = -1000;   // centerX at or below this: not placed yet

    struct Colors {
        Rgb card = 0x4A90E2;      // fill and outline of the card
        Rgb surround = 0x1F2124;  // the view's own background
        Rgb next = 0xB71C1C;      // the colour the card takes at the next swipe
        friend bool operator==(const Colors&, const Colors&) = default;
    };

    ArcGeometry() = default;
    explicit ArcGeometry(Colors colors) : colors_(colors) {}

    // The view's size. An idle card that was at rest stays at rest at the new size.
    void setSize(double width, double height);
    double width() const { return width_; }
    double height() const { return height_; }
    double restX() const { return width_ - panding; }

    // Places the control point at (W - p, H / 2) the first time; later calls do nothing.
    void firstLayout();
    bool isPlaced() const { return centerX_ > unplaced; }

    // A pan begins; refused (false) while bouncing.
    bool panBegan();
    // The finger has moved by (tx, ty) since the pan began.
    void panChanged(double tx, double ty);
    // The finger lifted after moving tx horizontally in all. Gives the direction and starts
    // the bounce from the current control point, taking `nextColor` as the colour for the
    // swipe after this one. Nothing happens (nullopt) when no pan was in progress.
    std::optional<Direction> panEnded(double tx, Rgb nextColor);
    // A pan that was interrupted: the card goes back to rest at once; nothing is reported.
    void panCancelled();

    // One frame of the bounce, `seconds` after the release; true once the bounce has reached
    // its end (call finishBounce() then).
    bool tick(double seconds);
    // The bounce is over: the control point rests at W - p, 20 points below the middle.
    void finishBounce();

    bool isPanning() const { return originalCenter_.has_value(); }
    bool isBounced() const { return isBounced_; }
    Direction direction() const { return direction_; }
    ArcPoint center() const { return {centerX_, centerY_}; }
    std::optional<ArcPoint> originalCenter() const { return originalCenter_; }
    double bounceStartX() const { return bounceStartX_; }
    const Colors& colors() const { return colors_; }
    void setColors(const Colors& colors) { colors_ = colors; }

    // The outline for the current state (the view must have been laid out first).
    ArcPath path() const;
    // The horizontal extent, in view coordinates, of what differs from the resting card for
    // a control point at x = cx: the bands the two bent edges sweep through.
    struct Band {
        double left = 0;
        double right = 0;
    };
    std::array<Band, 2> bentBands(double cx) const;

private:
    double width_ = 0;
    double height_ = 0;
    double centerX_ = unplaced;
    double centerY_ = 0;
    std::optional<ArcPoint> originalCenter_;
    bool isBounced_ = false;
    Direction direction_ = Direction::left;
    double bounceStartX_ = 0;
    double bounceTravel_ = 0;
    Colors colors_;
};

}  // namespace tessary
