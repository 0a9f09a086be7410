#include "core/ArcGeometry.h"

#include <algorithm>
#include <cmath>

namespace tessary {

namespace {

// Remaining fraction of the travel for natural frequency w: the free response of a damped
// spring released at 1 with velocity -initialVelocity (toward rest).
double springResponse(double w, double t) {
    const double z = ArcSpring::dampingRatio;
    const double wd = w * std::sqrt(1 - z * z);
    const double b = (z * w - ArcSpring::initialVelocity) / wd;
    return std::exp(-z * w * t) * (std::cos(wd * t) + b * std::sin(wd * t));
}

// The first frequency at which the motion crosses rest exactly at `duration` once the wobble
// has decayed to a thousandth: scan upward from that decay, then bisect the sign change.
double solveNaturalFrequency() {
    const double t = ArcSpring::duration;
    double low = std::log(1000.0) / (ArcSpring::dampingRatio * t);
    double fLow = springResponse(low, t);
    double high = low;
    for (;;) {
        high = low + 0.05;
        const double fHigh = springResponse(high, t);
        if ((fLow <= 0) != (fHigh <= 0)) break;
        low = high;
        fLow = fHigh;
    }
    for (int i = 0; i < 100; ++i) {
        const double mid = 0.5 * (low + high);
        const double fMid = springResponse(mid, t);
        if ((fLow <= 0) == (fMid <= 0)) {
            low = mid;
            fLow = fMid;
        } else {
            high = mid;
        }
    }
    return 0.5 * (low + high);
}

}  // namespace

double ArcSpring::naturalFrequency() {
    static const double w = solveNaturalFrequency();
    return w;
}

double ArcSpring::displacement(double seconds) {
    if (seconds <= 0) return 1;
    if (seconds >= duration) return 0;
    return springResponse(naturalFrequency(), seconds);
}

void ArcGeometry::setSize(double width, double height) {
    width_ = width;
    height_ = height;
    // A card at rest stays a rectangle when the window changes size.
    if (isPlaced() && !isPanning() && !isBounced_) centerX_ = restX();
}

void ArcGeometry::firstLayout() {
    if (isPlaced()) return;
    centerX_ = restX();
    centerY_ = height_ * 0.5;
}

bool ArcGeometry::panBegan() {
    if (isBounced_) return false;
    firstLayout();
    originalCenter_ = ArcPoint{centerX_, centerY_};
    return true;
}

void ArcGeometry::panChanged(double tx, double ty) {
    if (!originalCenter_) return;
    centerX_ = originalCenter_->x + tx;
    centerY_ = originalCenter_->y + ty;
}

std::optional<Direction> ArcGeometry::panEnded(double tx, Rgb nextColor) {
    if (!originalCenter_) return std::nullopt;
    originalCenter_.reset();
    direction_ = tx <= 0 ? Direction::right : Direction::left;
    isBounced_ = true;
    colors_.card = colors_.next;
    colors_.next = nextColor;
    colors_.surround = nextColor;
    bounceStartX_ = centerX_;
    bounceTravel_ = centerX_ - restX();
    return direction_;
}

void ArcGeometry::panCancelled() {
    if (!originalCenter_) return;
    originalCenter_.reset();
    centerX_ = restX();
}

bool ArcGeometry::tick(double seconds) {
    if (!isBounced_) return false;
    // Frame times summed in floating point fall a hair short of the end; a microsecond is
    // far below a frame and keeps the last frame where it belongs.
    const bool ended = seconds >= ArcSpring::duration - 1e-6;
    centerX_ = ended ? restX() : restX() + bounceTravel_ * ArcSpring::displacement(seconds);
    return ended;
}

void ArcGeometry::finishBounce() {
    if (!isBounced_) return;
    isBounced_ = false;
    centerX_ = restX();
    centerY_ = height_ * 0.5 + offsetHeight;
}

ArcPath ArcGeometry::path() const {
    using K = ArcSegment::Kind;
    const double p = panding;
    const double o = offsetHeight;
    const double r = restX();
    const double h = height_;
    const double cx = centerX_;
    const double cy = centerY_;
    const double lx = p + cx - r;
    return {{
        {K::moveTo, {p, -o}, {}, {}},
        {K::lineTo, {r, -o}, {}, {}},
        {K::cubicTo, {r, h + o}, {cx, cy + 100}, {cx, cy - 100}},
        {K::lineTo, {p, h + o}, {}, {}},
        {K::cubicTo, {p, -o}, {lx, cy - 100}, {lx, cy + 100}},
    }};
}

std::array<ArcGeometry::Band, 2> ArcGeometry::bentBands(double cx) const {
    // Both control points of an edge share one x, so the edge reaches 3/4 of the way there.
    const double bow = 0.75 * (cx - restX());
    const double r = restX();
    const double p = panding;
    return {{{std::min(p, p + bow), std::max(p, p + bow)}, {std::min(r, r + bow), std::max(r, r + bow)}}};
}

}  // namespace tessary
