#pragma once

#include <QString>

namespace tessary::darkStyle {

// Style sheets that give Qt's own widgets the dark screens' look, so that nothing on them
// shows the light desktop style.

// A slim vertical scroll bar: a grey handle on a dark groove, without arrow buttons.
QString scrollBar();
// A context menu: white text on the dark surface, the item under the pointer in the app's blue.
QString menu();
// A one-line text field: white text on a slightly lighter surface, a blue ring while focused.
QString field();

}  // namespace tessary::darkStyle
