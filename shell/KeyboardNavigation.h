#pragma once

#include <functional>

class QWidget;

namespace tessary {

class MenuViewController;
class SideMenuContainer;
class TSTabbarController;

// The shell's window-wide keys: Ctrl+M and F10 open or shut the side menu, Ctrl+1, Ctrl+2 and
// Ctrl+3 show the player, the remember list and the settings (and shut the menu), and Escape
// cancels the sheet or alert shown, or else shuts an open menu; F1 runs `showAbout`. None of
// them acts while a sheet, an alert or a coach mark waits for the user, Escape excepted, and
// Ctrl+Q, which closes the window at any time.
void installKeyboardNavigation(SideMenuContainer* container, TSTabbarController* tabs,
                               std::function<void()> showAbout = {});

// Whether a sheet, an alert, the what's-new sheet or a coach mark covers `window` and waits
// for the user (the passing status alert does not).
bool modalOverlayShown(QWidget* window);

}  // namespace tessary
