/*
 * Checks where the window opens: on a first run, on later runs and after a damaged saved
 * placement. The first-run rule is tested as a plain calculation on screen rectangles, with no
 * window involved. The others call placeWindow on real windows that share one in-memory store,
 * which stands for the preferences kept between runs.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "Controllers/Play/CardScale.h"
#include "app/WindowPlacement.h"
#include "core/PreferenceKeys.h"
#include "core/UserDefaults.h"

namespace tessary {
namespace {

TEST(WindowPlacement, TheFirstWindowFitsTheScreenItOpensOn) {
    struct Case {
        const char* screen;
        QRect available;
        QSize size;
    };
    // The least height of 40 pixels is left for the title bar. On 1280x600 that leaves 560 of the
    // 667 wanted, a factor of about 0.84; the width would become about 315 and is raised to 320.
    const Case cases[] = {
        {"a large screen: the phone size", {0, 0, 1920, 1040}, {375, 667}},
        {"1600x900 at 2x, under a panel", {0, 32, 800, 418}, {320, 378}},
        {"768 pixels high", {0, 0, 1366, 728}, {375, 667}},
        {"a short screen: shrunk in proportion, no narrower than the least", {0, 0, 1280, 600}, {320, 560}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const QRect frame = firstWindowGeometry(c.available, kCardMinimumWindow);
        EXPECT_EQ(frame.size(), c.size);
        EXPECT_GE(frame.width(), kCardMinimumWindow.width());
        EXPECT_GE(frame.height(), kCardMinimumWindow.height());
        EXPECT_EQ(frame.center().x(), c.available.center().x()) << "centred";
        EXPECT_TRUE(c.available.adjusted(0, 40, 0, 0).contains(frame)) << "on the screen, below its title bar";
    }
}

TEST(WindowPlacement, SizePlaceAndMaximisedStateComeBackOnTheNextRun) {
    InMemoryUserDefaults defaults;
    {
        // Each block is one run: its window is closed and destroyed at the end, and only the
        // defaults live on.
        QWidget window;
        placeWindow(window, defaults);
        EXPECT_EQ(window.minimumSize(), kCardMinimumWindow);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.setGeometry(120, 90, 610, 720);
        // Lets the window take in its new geometry before it closes.
        QCoreApplication::processEvents();
        window.close();
    }
    ASSERT_TRUE(defaults.stringValue(WindowKey::placement));
    {
        QWidget window;
        placeWindow(window, defaults);
        EXPECT_EQ(window.size(), QSize(610, 720));
        EXPECT_EQ(window.pos(), QPoint(120, 90));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.showMaximized();
        QCoreApplication::processEvents();
        window.close();
    }
    {
        QWidget window;
        placeWindow(window, defaults);
        // Checked without show(), as placeWindow alone must restore the state.
        EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    }
}

TEST(WindowPlacement, ADamagedPlacementGivesTheFirstWindowsPlace) {
    for (const char* saved : {"", "not base64 at all!", "AAAA", "//////////////////////////8="}) {
        SCOPED_TRACE(saved);
        InMemoryUserDefaults defaults;
        defaults.setString(WindowKey::placement, saved);
        QWidget window;
        placeWindow(window, defaults);
        // Only the lower limit is checked, because the first window's size depends on the screen.
        EXPECT_GE(window.width(), kCardMinimumWindow.width());
        EXPECT_GE(window.height(), kCardMinimumWindow.height());
    }
}

}  // namespace
}  // namespace tessary
