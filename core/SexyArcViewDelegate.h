#pragma once

namespace tessary {

// The direction of a finished pan on the arc: `right` when the finger moved from right to left
// (or not at all), asking for the next word; `left` when it moved from left to right, asking
// for the previous one.
enum class Direction { left, right };

// What the arc control reports to its owner.
class SexyArcViewDelegate {
public:
    virtual ~SexyArcViewDelegate() = default;
    virtual bool arcViewShouldBeginSwipe() = 0;
    virtual void arcViewDidSwipe(Direction direction) = 0;
    virtual void arcViewDidFinishBounce() = 0;
};

}  // namespace tessary
