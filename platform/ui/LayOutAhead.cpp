#include "platform/ui/LayOutAhead.h"

#include <QCoreApplication>
#include <QLayout>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWidget>

namespace tessary {

namespace {

// What showing a widget does before its first paint, done while it is still hidden: its layout
// is activated, then the move and resize it has been holding back are sent, which place its
// children (by the layout, or by the widget's own resizeEvent), and so on down.
void layOutFrom(QWidget* widget) {
    if (QLayout* layout = widget->layout()) layout->activate();
    if (widget->testAttribute(Qt::WA_PendingMoveEvent)) {
        QMoveEvent move(widget->pos(), widget->pos());
        QCoreApplication::sendEvent(widget, &move);
        widget->setAttribute(Qt::WA_PendingMoveEvent, false);
    }
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resize(widget->size(), QSize());
        QCoreApplication::sendEvent(widget, &resize);
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    for (QObject* child : widget->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow() && !w->isHidden()) layOutFrom(w);
    }
}

}  // namespace

void layOutAhead(QWidget* window) {
    window->ensurePolished();
    layOutFrom(window);
}

}  // namespace tessary
