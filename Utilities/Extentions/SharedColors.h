#pragma once

#include <QColor>

namespace tessary::colors {

// "1F2124": the dark background of the arc's surround, the remember and settings screens, the
// side menu, and the navigation bar's tint.
QColor darkBackground();
// "4A90E2": the arc card's colour before the first swipe.
QColor arcInitialCard();
// "b71c1c": created once; the colour the arc card takes at the first swipe.
const QColor& deepRed();
// "006064": created once; used by the settings screen and as the palette colour of last resort.
const QColor& deepTeal();

}  // namespace tessary::colors
