/*
 * Keeps the screens in a QStackedWidget and switches between them by index.
 */
#include "shell/TSTabbarController.h"

namespace tessary {

// Replaces the tabs and selects the first. removeWidget() does not delete: a screen taken out
// stays alive, hidden.
void TSTabbarController::setViewControllers(const std::vector<QWidget*>& controllers) {
    while (count() > 0) removeWidget(widget(0));
    for (QWidget* c : controllers) addWidget(c);
    setCurrentIndex(controllers.empty() ? -1 : 0);
}

std::vector<QWidget*> TSTabbarController::viewControllers() const {
    std::vector<QWidget*> out;
    for (int i = 0; i < count(); ++i) out.push_back(widget(i));
    return out;
}

void TSTabbarController::setSelectedIndex(int index) {
    if (index >= 0 && index < count()) setCurrentIndex(index);
}

}  // namespace tessary
