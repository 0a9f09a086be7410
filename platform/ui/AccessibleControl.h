#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace tessary {

// Makes a plain view that reacts to taps (an icon view, a label) a control for the keyboard and
// for assistive technology: a tab stop with a visible focus ring while it has the focus, and an
// accessible name and role (a button unless told). Space, Enter and Return on it act as a tap
// for its TapRecognizer.
void makeAccessibleControl(QWidget* view, const QString& name, QAccessible::Role role = QAccessible::Button);

// The accessible role given to a view by makeAccessibleControl (or the widget's own).
QAccessible::Role accessibleRoleOf(QWidget* view);

}  // namespace tessary
