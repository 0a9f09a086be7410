#include "shell/Application.h"

#include <QVBoxLayout>

#include "platform/ui/AppFonts.h"
#include "Utilities/Extentions/HexColor.h"
#include "shell/KeyboardNavigation.h"
#include "shell/MenuViewController.h"
#include "shell/SideMenuContainer.h"
#include "shell/TSNavigationController.h"
#include "shell/TSTabbarController.h"

namespace tessary {

Application& Application::shared() {
    static Application application;
    return application;
}

void Application::installRoot(const std::function<RootScreens()>& makeScreens) {
    const RootScreens screens = makeScreens();
    auto* navigation = new TSNavigationController(screens.remember, screens.rememberItem);
    navigation->setBarTintColor(colorFromHex(u"1F2124"));
    navigation->setTitleTextAttributes(Qt::white, appFont("OpenSans-Bold", 15));

    auto* tabs = new TSTabbarController;
    tabs->setViewControllers({screens.player, navigation, screens.setting});

    auto* menu = new MenuViewController;
    auto* container = new SideMenuContainer(menu, tabs);
    container_ = container;
    tabs_ = tabs;
    navigation_ = navigation;
    menu_ = menu;
    menu->setAboutAction(screens.showAbout);
    installKeyboardNavigation(container, tabs, screens.showAbout);

    if (!window) {
        unplaced_.reset(container);
        return;
    }
    auto* layout = window->layout() ? window->layout() : new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
}

}  // namespace tessary
