#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include "shell/MenuViewController.h"
#include "platform/ui/NavigationItem.h"
#include "shell/SideMenuContainer.h"
#include "shell/TSNavigationController.h"
#include "shell/TSTabbarController.h"

namespace tessary {

// The three main screens, made by whoever knows their services.
struct RootScreens {
    QWidget* player = nullptr;
    QWidget* remember = nullptr;
    NavigationItem* rememberItem = nullptr;  // owned by the remember screen
    QWidget* setting = nullptr;
    // Opens the About view (the menu's bottom item and F1).
    std::function<void()> showAbout;
};

// Composes the screens once, at launch: a side menu whose front is the tabs (player, the
// remember list in its navigation bar, settings) and whose rear is the menu.
class Application {
public:
    static Application& shared();

    // The window the tree goes into; without one the tree is built but shown nowhere.
    QPointer<QWidget> window;

    void installRoot(const std::function<RootScreens()>& makeScreens);

    SideMenuContainer* container() const { return container_; }
    TSTabbarController* tabs() const { return tabs_; }
    TSNavigationController* rememberNavigation() const { return navigation_; }
    MenuViewController* menu() const { return menu_; }

private:
    QPointer<SideMenuContainer> container_;
    QPointer<TSTabbarController> tabs_;
    QPointer<TSNavigationController> navigation_;
    QPointer<MenuViewController> menu_;
    std::unique_ptr<QWidget> unplaced_;  // the tree when there is no window
};

}  // namespace tessary
