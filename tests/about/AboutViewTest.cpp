/*
 * Checks the about view as it opens over a plain window that holds one focused text field. The
 * fixture shows that window, gives the field the keyboard and counts look changes through an
 * observer; the cases then open the view with AboutView::present, passing the same in-memory
 * defaults and notification center. The high contrast switch is judged by two effects: the stored
 * value and the count of notifications. Key presses go to whichever widget has the focus, so the
 * cases also check how the focus moves.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "Controllers/About/AboutView.h"
#include "core/NotificationCenter.h"
#include "core/PreferenceKeys.h"
#include "core/UserDefaults.h"

namespace tessary {
namespace {

class AboutViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before a view opens, since the first case looks for "Version 1.2.3" in its
        // text.
        QCoreApplication::setApplicationVersion("1.2.3");
        window.resize(375, 667);
        auto* layout = new QVBoxLayout(&window);
        field = new QLineEdit(&window);  // where the keyboard is before the view opens
        layout->addWidget(field);
        window.show();
        // A fatal failure in SetUp skips the test body, so no case runs against a window that
        // never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        field->setFocus();
        looks = notifications.addObserver(AppKey::didChangeLook, [this] { ++lookChanges; });
    }
    QWindow* handle() { return window.windowHandle(); }

    // Members are destroyed from last to first: the window goes while the defaults and the
    // notification center handed to present() still exist, and the observer's token goes before
    // the center.
    InMemoryUserDefaults defaults;
    NotificationCenter notifications;
    ObservationToken looks;
    int lookChanges = 0;
    QWidget window;
    QLineEdit* field = nullptr;
};

TEST_F(AboutViewTest, ShowsTheVersionAndTheCreditsTheSourcesAskFor) {
    AboutView* about = AboutView::present(defaults, notifications, &window);
    ASSERT_TRUE(about && about->isVisible());
    EXPECT_EQ(AboutView::present(defaults, notifications, &window), about) << "one at a time";
    const QString text = about->text();
    for (const char* expected : {"Version 1.2.3", "CC BY-SA 4.0", "WordNet 3.0 Copyright 2006 by Princeton University",
                                 "Electronic Dictionary Research and Development Group", "ECDICT", "wordfreq",
                                 "Carnegie Mellon University", "Qt 6", "LGPL-3.0", "SQLite", "espeak-ng"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(about->geometry(), window.rect()) << "over the whole window";
}

TEST_F(AboutViewTest, TheKeyboardTurnsTheHighContrastLookOnAndOffAndEscapeCloses) {
    // QPointer turns null if the view is deleted on closing, so the check after Escape can accept
    // a deleted view as well as a hidden one.
    QPointer<AboutView> about = AboutView::present(defaults, notifications, &window);
    ASSERT_TRUE(about);
    EXPECT_FALSE(about->highContrastSwitch()->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), about->closeButton());
    // Tab goes round the view's own controls only, the switch among them.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), about->highContrastSwitch());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(defaults.boolForKey(LookKey::highContrast));
    EXPECT_EQ(lookChanges, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(defaults.boolForKey(LookKey::highContrast));
    EXPECT_EQ(lookChanges, 2);
    // The switch, the credits (the arrow keys scroll them), Close, and back round.
    for (int stop = 0; stop < 3; ++stop) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(about->isAncestorOf(QApplication::focusWidget()));
    }
    EXPECT_EQ(QApplication::focusWidget(), about->highContrastSwitch());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Lets the event loop run, so that closing work left for a later turn is done before the
    // checks.
    QTest::qWait(10);
    EXPECT_TRUE(!about || !about->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), field) << "the keyboard goes back where it was";
}

TEST_F(AboutViewTest, OpensWithTheStoredLookAndCloseDismisses) {
    defaults.setBool(LookKey::highContrast, true);
    QPointer<AboutView> about = AboutView::present(defaults, notifications, &window);
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->highContrastSwitch()->isChecked());
    EXPECT_EQ(lookChanges, 0) << "showing the stored look changes nothing";
    QTest::mouseClick(about->closeButton(), Qt::LeftButton);
    QTest::qWait(10);
    EXPECT_TRUE(!about || !about->isVisible());
}

}  // namespace
}  // namespace tessary
