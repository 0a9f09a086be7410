#pragma once

class QWidget;

namespace tessary {

// Moves the keyboard focus to the next (or previous) control inside `root` that Tab reaches,
// going round from the last to the first: for views that keep Tab to themselves while they are
// in front (the side menu, a modal sheet). Does nothing when `root` has no such control.
void focusNextWithin(QWidget* root, bool next);

}  // namespace tessary
