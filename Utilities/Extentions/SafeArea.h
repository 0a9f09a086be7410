#pragma once

#include "Utilities/Extentions/AnchorLayout.h"

namespace tessary {

// A screen's visible area is its controller widget's contents rectangle: the container that
// shows the screen sets the widget's contents margins for anything drawn over its edges.

// Makes `item` (an edge being constrained) equal to the top of `controller`'s visible area and
// returns the constraint, so the caller can add an offset.
Constraint& equalToSafeAreaTop(QWidget* controller, ConstraintItem item);
// The same for the bottom of the visible area.
Constraint& equalToSafeAreaBottom(QWidget* controller, ConstraintItem item);

}  // namespace tessary
