#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace tessary {

// What a screen shows in the bar of the navigation container that holds it: a title and
// optional left and right items (the screen's own widgets, which the bar takes in).
struct NavigationItem {
    QString title;
    QPointer<QWidget> leftItem;
    QPointer<QWidget> rightItem;
};

}  // namespace tessary
