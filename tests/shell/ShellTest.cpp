/*
 * Drives the application shell, with its side menu, tabs and navigation bar, by mouse and key
 * events sent to a real window. SetUp gives the Application its window, then has installRoot build
 * the tree around three plain widgets, and shows the window before a test sends input. The
 * container's open state changes at once while the front slides, so tests check isOpen() straight
 * away and frontOffset() only after settle(). The last test builds the same tree with no window,
 * and main picks the Qt platform.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/AppFonts.h"
#include "platform/ui/Overlay.h"
#include "shell/Application.h"
#include "shell/MenuViewController.h"
#include "shell/SideMenuContainer.h"
#include "shell/TSNavigationController.h"
#include "shell/TSTabbarController.h"

namespace tessary {
namespace {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(375, 667);
        // Set before installRoot, which builds the tree inside this window.
        app.window = window.get();
        item.title = "Remember";
        item.leftItem = new QLabel("menu");
        item.rightItem = new QLabel("delete");
        // The factory keeps the three screens in members so that tests can compare them with what
        // the shell holds. The last value is the action for About, which here only counts its
        // calls.
        app.installRoot([this] {
            player = new QWidget;
            remember = new QWidget;
            setting = new QWidget;
            return RootScreens{player, remember, &item, setting, [this] { ++aboutShown; }};
        });
        window->show();
        // Input goes to the native window, which must be on screen before events are sent to it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Events sent to the window rather than to a widget are routed by Qt as real input is, so an
    // overlay or a moved front can get in their way. Null until the native window exists.
    QWindow* handle() { return window->windowHandle(); }
    // In window coordinates, as handle() needs. Take it after the menu has been opened, since it
    // depends on where the widget is now.
    QPoint centreOf(QWidget* w) { return w->mapTo(window.get(), w->rect().center()); }
    // Waits in real time for the slide to end, with 100 ms to spare.
    void settle() { QTest::qWait(SideMenuContainer::kSlideMs + 100); }
    // Tests click on the menu right after this without settle(), so the front must already be out
    // of the way.
    void openMenu() {
        app.container()->setOpen(true, false);
        QCoreApplication::processEvents();
    }

    Application app;
    NavigationItem item;
    // Declared after app and item, so it is destroyed before them, and the widgets inside it go
    // while both still exist.
    std::unique_ptr<QWidget> window;
    QWidget* player = nullptr;
    QWidget* remember = nullptr;
    QWidget* setting = nullptr;
    int aboutShown = 0;
};

TEST_F(ShellTest, TheTreeIsComposedOnce) {
    auto* tabs = app.tabs();
    ASSERT_TRUE(tabs);
    // The second tab is the navigation controller, not the remember screen, which sits inside it
    // as its root.
    EXPECT_EQ(tabs->viewControllers(), (std::vector<QWidget*>{player, app.rememberNavigation(), setting}));
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_TRUE(tabs->isTabBarHidden());
    EXPECT_EQ(app.rememberNavigation()->rootViewController(), remember);
    EXPECT_EQ(app.container()->rearViewController(), app.menu());
    EXPECT_EQ(app.container()->frontViewController(), tabs);
    EXPECT_FALSE(app.container()->isOpen());
    EXPECT_TRUE(player->isVisible());

    auto* nav = app.rememberNavigation();
    EXPECT_EQ(nav->barTintColor(), QColor(0x1F, 0x21, 0x24));
    EXPECT_EQ(nav->titleColor(), QColor(Qt::white));
    EXPECT_EQ(nav->titleFont().family(), "Open Sans");
    EXPECT_EQ(nav->titleFont().pixelSize(), 15);
    EXPECT_EQ(app.menu()->palette().color(QPalette::Window), QColor(0x1F, 0x21, 0x24));
}

TEST_F(ShellTest, MenuItemsSelectTheirTabAndCloseTheMenu) {
    const std::pair<QWidget*, int> taps[] = {
        {app.menu()->rememberButton(), 1},
        {app.menu()->settingButton(), 2},
        {app.menu()->settingButton(), 2},  // the tab already shown: unchanged, menu closed
        {app.menu()->flashCardButton(), 0},
    };
    for (auto [button, index] : taps) {
        openMenu();
        ASSERT_TRUE(button->isVisible());
        // The tab and the open state are checked before settle(), so both must change with the
        // click and not at the end of the slide.
        QTest::mouseClick(handle(), Qt::LeftButton, {}, centreOf(button));
        EXPECT_EQ(app.tabs()->selectedIndex(), index);
        EXPECT_FALSE(app.container()->isOpen());
        settle();
        EXPECT_EQ(app.container()->frontOffset(), 0);
    }
    // The remember tab shows its bar with the screen's title and items.
    openMenu();
    QTest::mouseClick(handle(), Qt::LeftButton, {}, centreOf(app.menu()->rememberButton()));
    settle();
    EXPECT_TRUE(app.rememberNavigation()->isVisible());
    EXPECT_EQ(app.rememberNavigation()->title(), "Remember");
    EXPECT_TRUE(item.leftItem->isVisible());
    // The label was made without a parent, so the navigation controller must have moved it into
    // its bar.
    EXPECT_EQ(item.leftItem->parentWidget(), app.rememberNavigation()->navigationBar());
}

TEST_F(ShellTest, TheMenusBottomItemAndF1OpenAbout) {
    openMenu();
    ASSERT_TRUE(app.menu()->aboutButton()->isVisible());
    EXPECT_GT(app.menu()->aboutButton()->y(), app.menu()->settingButton()->y() + 100) << "at the menu's bottom";
    QTest::mouseClick(handle(), Qt::LeftButton, {}, centreOf(app.menu()->aboutButton()));
    EXPECT_EQ(aboutShown, 1);
    EXPECT_EQ(app.tabs()->selectedIndex(), 0) << "no tab is chosen";

    QTest::keyClick(handle(), Qt::Key_F1);
    EXPECT_EQ(aboutShown, 2);
    // Not while an alert or a sheet waits for the user.
    auto* overlay = new Overlay(window.get());
    overlay->presentOverlay();
    QTest::keyClick(handle(), Qt::Key_F1);
    EXPECT_EQ(aboutShown, 2);
    overlay->dismissOverlay();
}

TEST_F(ShellTest, ControlQClosesTheWindowEvenUnderAnAlert) {
    auto* overlay = new Overlay(window.get());
    overlay->presentOverlay();
    // Unlike F1, this shortcut has to work while an overlay is up.
    QTest::keyClick(handle(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ShellTest, ATouchDraggedAwayFromAnItemSelectsNothing) {
    openMenu();
    const QPoint start = centreOf(app.menu()->rememberButton());
    QTest::mousePress(handle(), Qt::LeftButton, {}, start);
    // The pointer leaves the item before the release, so the press must not count as a click, and
    // the menu stays open.
    QTest::mouseMove(handle(), start + QPoint(0, 60));
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, start + QPoint(0, 60));
    EXPECT_EQ(app.tabs()->selectedIndex(), 0);
    EXPECT_TRUE(app.container()->isOpen());
}

TEST_F(ShellTest, DragsMoveTheMenuAndAClickOnTheContentShutsIt) {
    // The gesture is installed on the setting screen, so its tab has to be in front for the drag
    // to land there.
    app.container()->installPanGesture(setting);
    app.tabs()->setSelectedIndex(2);
    const QPoint start(60, 300);
    QTest::mousePress(handle(), Qt::LeftButton, {}, start);
    // Eight steps of 25 px carry the pointer 200 px, from x = 60 to x = 260, with 5 ms before each
    // move.
    for (int i = 1; i <= 8; ++i) QTest::mouseMove(handle(), start + QPoint(25 * i, 0), 5);
    EXPECT_GT(app.container()->frontOffset(), 100) << "the front follows the pointer";
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, start + QPoint(200, 0));
    EXPECT_TRUE(app.container()->isOpen());
    settle();
    EXPECT_EQ(app.container()->frontOffset(), app.container()->revealWidth());

    // A vertical drag does not move it; a click on the content strip shuts it.
    QTest::mouseClick(handle(), Qt::LeftButton, {}, QPoint(app.container()->revealWidth() + 30, 300));
    EXPECT_FALSE(app.container()->isOpen());
    settle();
    EXPECT_EQ(app.container()->frontOffset(), 0);
}

TEST(ShellWithoutWindow, BuildsTheTreeButShowsNothing) {
    Application app;
    NavigationItem item;
    QWidget* player = nullptr;
    app.installRoot([&] {
        player = new QWidget;
        // An empty About action is accepted while building the tree.
        return RootScreens{player, new QWidget, &item, new QWidget, {}};
    });
    ASSERT_TRUE(app.tabs());
    EXPECT_EQ(app.tabs()->count(), 3);
    EXPECT_FALSE(player->isVisible());
    EXPECT_EQ(MenuViewController::tabOrder(1), MenuViewController::TabOrder::remember);
    // The three tabs are 0 to 2, so 3 and -1 lie just outside and give no value instead of a wrong
    // tab.
    EXPECT_EQ(MenuViewController::tabOrder(3), std::nullopt);
    EXPECT_EQ(MenuViewController::tabOrder(-1), std::nullopt);
}

}  // namespace
}  // namespace tessary

// The platform has to be chosen before QApplication is constructed, because Qt reads the variable
// then. A value already set wins, so the tests can also run on a visible display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
