#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace tessary {

class UserDefaults;

// Gives the main window its size and place: the ones it had when it last closed, kept in the
// preferences, if that place is still on a screen; else the card's phone size, shrunk to fit
// the screen it opens on. Each close keeps the window's size, place and maximised state.
void placeWindow(QWidget& window, UserDefaults& defaults);

// Where a first window goes on a screen whose free area is `available` (points): the card's
// phone size, shrunk with its proportions kept to fit (room left for the title bar), never
// below `minimum`, centred.
QRect firstWindowGeometry(const QRect& available, const QSize& minimum);

}  // namespace tessary
