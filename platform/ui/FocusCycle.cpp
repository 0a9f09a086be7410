#include "platform/ui/FocusCycle.h"

#include <QApplication>
#include <QList>
#include <QWidget>

namespace tessary {

void focusNextWithin(QWidget* root, bool next) {
    if (!root) return;
    QList<QWidget*> stops;  // in the order they were made, which is the order they read in
    for (QWidget* w : root->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(root) && w->isEnabled()) stops.append(w);
    if (stops.isEmpty()) return;
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype n = stops.size();
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

}  // namespace tessary
