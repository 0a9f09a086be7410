/*
 * Drives the whole app with key presses and checks where the keyboard goes and what it changes.
 * One TessaryApp is built for the suite on a temporary folder, with the first run marked as done,
 * and SetUp brings it back to the player with no alert, menu or other screen in front. The cases
 * send keys through key(), then read the result from the focused widget, the selected tab, the
 * open overlay or the length of the player's history. Since the app outlives each case, history
 * and settings carry over, and counts are compared with one taken earlier in the same case.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "Controllers/About/AboutView.h"
#include "Utilities/Extentions/Contrast.h"
#include "platform/ui/AccessibleControl.h"
#include "platform/ui/AlertController.h"
#include "shell/Application.h"
#include "platform/prefs/FileUserDefaults.h"
#include "Controllers/Play/PlayViewController.h"
#include "Controllers/Remember/RememberViewController.h"
#include "Views/SexyArcView.h"
#include "Views/TextLabel.h"
#include "Controllers/Setting/SettingViewController.h"
#include "Controllers/Setting/Switch.h"
#include "shell/SideMenuContainer.h"
#include "shell/TSTabbarController.h"
#include "app/TessaryApp.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads must sit in the
// namespace of Qt's own types. The macros open that namespace when Qt is built with one and expand
// to nothing otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(", ").toStdString() << ']';
}
QT_END_NAMESPACE

namespace tessary {
namespace {

// The whole app on the small catalogue, past its first run, driven by keys as a user would.
// One app per process: the composition is built once.
class Keyboard : public ::testing::Test {
protected:
    // The order matters: the preferences are written before the app is built, so it starts past
    // its first run, and the frames are measured after it is built but before show(), so a later
    // case can compare them with the frames of the shown window.
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        FileUserDefaults prefs(FileUserDefaults::pathIn(dir->path()));
        prefs.setBool("onboard_completed", true);
        prefs.setBool("instruction_completed", true);
        AppOptions options;
        options.dataDirectory = dir->path();
        options.configFile = dir->filePath("services.json");
        options.catalogue = QUrl::fromLocalFile(SMALL_CATALOGUE);
        app = new TessaryApp(options);
        framesBeforeShowing = frames();
        app->window()->show();
        QApplication::setActiveWindow(app->window());
        (void)QTest::qWaitForWindowActive(app->window());
        (void)QTest::qWaitFor([] { return app->player()->engine().catalogueArrived(); }, 10000);
    }
    // The app goes before the folder, because its data directory is inside it and QTemporaryDir
    // removes the folder when destroyed.
    static void TearDownTestSuite() {
        delete app;
        delete dir;
    }
    void SetUp() override {
        // SetUpTestSuite discards the results of its waits, so a catalogue that did not arrive
        // within 10 seconds is caught here, before the test body runs.
        ASSERT_TRUE(app->player()->engine().catalogueArrived());
        QApplication::setActiveWindow(app->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(app->window()));
        // Each case starts on the player with the menu shut and nothing over it.
        while (auto* alert = Overlay::shown<AlertController>(app->window())) alert->choose("Cancel");
        container()->setOpen(false, false);
        tabs()->setSelectedIndex(0);
        QCoreApplication::processEvents();
    }

    static SideMenuContainer* container() { return Application::shared().container(); }
    static TSTabbarController* tabs() { return Application::shared().tabs(); }
    static std::size_t history() { return app->player()->engine().previousArray().size(); }
    // Sends the key to the native window instead of a chosen widget, so Qt routes it as it would a
    // real press: to a matching shortcut or to the widget with the focus. The events it queues are
    // handled before returning, so callers can check most results at once.
    void key(int k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(app->window()->windowHandle(), Qt::Key(k), modifiers);
        QCoreApplication::processEvents();
    }
    // The slide's own duration plus 50 ms of margin.
    void settle() { QTest::qWait(SideMenuContainer::kSlideMs + 50); }
    // Gives "(none)" when nothing has the focus, so a lost keyboard shows up as a readable
    // mismatch in the expected lists.
    static QString focusName() {
        QWidget* w = QApplication::focusWidget();
        return w ? w->accessibleName() : QString("(none)");
    }

    // Where the card, its menu button and the banner under it sit in the window.
    static std::vector<QRect> frames() {
        PlayViewController* player = app->player();
        std::vector<QRect> all;
        const QWidget* parts[] = {player->sexyArcView(), player->menuButton(), player->bottomBanner()};
        // A missing part adds an empty rectangle instead of being left out, so the result keeps
        // three entries in the order card, menu button, banner. Positions are relative to the
        // window, so moving the window on the desktop does not change them.
        for (const QWidget* w : parts)
            all.push_back(w ? QRect(w->mapTo(app->window(), QPoint(0, 0)), w->size()) : QRect());
        return all;
    }

    // Static because the suite shares them; SetUpTestSuite fills them once and the cases reuse
    // them.
    static inline QTemporaryDir* dir = nullptr;
    static inline TessaryApp* app = nullptr;
    static inline std::vector<QRect> framesBeforeShowing;
};

// The window's first frame is laid out before the window shows, so it never appears blank or
// half placed; showing it moves nothing.
TEST_F(Keyboard, TheFirstScreenIsLaidOutBeforeTheWindowShows) {
    ASSERT_EQ(framesBeforeShowing.size(), 3u);
    EXPECT_EQ(framesBeforeShowing[0], app->window()->rect()) << "the card fills the window";
    // QRect::contains is false for a null rectangle, so this also fails if a part had not been
    // built yet.
    for (const QRect& frame : framesBeforeShowing) EXPECT_TRUE(app->window()->rect().contains(frame));
    EXPECT_EQ(framesBeforeShowing, frames());
}

TEST_F(Keyboard, MenuKeysToggleTheMenuAndEscapeShutsIt) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    // Both shortcuts must toggle: the first press opens the menu with the focus on its first item,
    // the second shuts it.
    for (const Case c : {Case{Qt::Key_M, Qt::ControlModifier}, Case{Qt::Key_F10, {}}}) {
        key(c.key, c.modifiers);
        EXPECT_TRUE(container()->isOpen()) << c.key;
        EXPECT_EQ(focusName(), "Flash card") << "the keyboard goes to the menu";
        key(c.key, c.modifiers);
        EXPECT_FALSE(container()->isOpen()) << c.key;
    }
    key(Qt::Key_F10);
    ASSERT_TRUE(container()->isOpen());
    key(Qt::Key_Escape);
    EXPECT_FALSE(container()->isOpen());
}

TEST_F(Keyboard, KeysNeverReachTheScreenUnderTheMenu) {
    const std::size_t before = history();
    key(Qt::Key_Right);
    EXPECT_EQ(history(), before + 1) << "Right swipes when the card is in front";
    // A swipe is still moving after its key press, so wait before sending the next keys.
    QTest::qWait(500);  // the bounce

    key(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(container()->isOpen());
    // The arrows move through the items, never the card under the menu.
    QStringList arrowed;
    // Starting on "Flash card", Down and Right step forward and Up and Left step back, both
    // wrapping at the ends: Remember, Setting, About on the third key, then Flash card by wrapping
    // forward, and About again by wrapping back.
    for (int k : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Up}) {
        key(k);
        arrowed << focusName();
    }
    EXPECT_EQ(arrowed, (QStringList{"Remember", "Setting", "About", "Flash card", "About", "Setting", "Remember"}));
    // Steps back from "Remember" to "Flash card", where the Tab round below has to start.
    key(Qt::Key_Up);
    EXPECT_EQ(history(), before + 1) << "not under the menu";
    // Tab goes round the menu's four items only.
    QStringList seen;
    // The name is noted before Tab is pressed. Five rounds therefore record the four items and the
    // first again, and the fifth press leaves the focus on "Remember", the item that Return picks
    // below.
    for (int i = 0; i < 5; ++i) {
        seen << focusName();
        key(Qt::Key_Tab);
    }
    EXPECT_EQ(seen, (QStringList{"Flash card", "Remember", "Setting", "About", "Flash card"}));
    // An item pressed with the keyboard picks its screen and shuts the menu.
    ASSERT_EQ(focusName(), "Remember");
    key(Qt::Key_Return);
    EXPECT_EQ(tabs()->selectedIndex(), 1);
    EXPECT_FALSE(container()->isOpen());
    // Back to the player, as its arrow key swipes only with that screen in front. The count then
    // ends at before + 2: one swipe before the menu opened, none from the arrows inside it, and
    // one now.
    key(Qt::Key_1, Qt::ControlModifier);
    settle();
    key(Qt::Key_Right);
    EXPECT_EQ(history(), before + 2) << "the player's keys are back once the menu is shut";
    settle();
}

// About opens from the menu's last item and from F1, turns the card look over, and gives the
// keys back when Escape shuts it.
TEST_F(Keyboard, AboutOpensFromTheMenuAndF1AndTurnsTheCardLookOver) {
    key(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(container()->isOpen());
    // The menu opens on "Flash card", so three Tabs pass Remember and Setting and stop on About.
    for (int i = 0; i < 3; ++i) key(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "About");
    key(Qt::Key_Return);
    AboutView* about = Overlay::shown<AboutView>(app->window());
    ASSERT_TRUE(about);
    // Read while the look is still off. It serves twice: as the input from which the expected dark
    // color is worked out, and as the color that must return when the switch is turned off again.
    const QColor palette = app->player()->sexyArcView()->primaryColor();
    key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), about->highContrastSwitch());
    key(Qt::Key_Space);
    const QColor dark = app->player()->sexyArcView()->primaryColor();
    EXPECT_EQ(dark, darkenedForWhiteText(palette)) << "the card behind changes at once";
    key(Qt::Key_Space);
    EXPECT_EQ(app->player()->sexyArcView()->primaryColor(), palette);
    key(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Overlay::shown<AboutView>(app->window()));

    // Makes sure the menu is shut, so that F1 is tried from the player and not from the open menu.
    container()->setOpen(false, false);
    QCoreApplication::processEvents();
    key(Qt::Key_F1);
    ASSERT_TRUE(Overlay::shown<AboutView>(app->window()));
    key(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Overlay::shown<AboutView>(app->window()));
    // One more history entry after Right shows that the closed view no longer holds the keyboard.
    const std::size_t before = history();
    key(Qt::Key_Right);
    EXPECT_EQ(history(), before + 1) << "the player has the keys again";
    settle();
}

// The screen picked from the menu takes the keys once the menu shuts, whichever screen the
// keyboard was on before.
TEST_F(Keyboard, TheScreenPickedFromTheMenuTakesTheKeys) {
    struct Pick {
        QString item;
        int tab;
        const char* takesTheKeys;  // the list and the card take keys of their own
    };
    // Setting is picked twice, once coming from Remember and once from the player, so its focus is
    // checked against two different previous screens.
    const Pick picks[] = {{"Remember", 1, "tessary::WordTableView"},
                          {"Setting", 2, "tessary::SettingViewController"},
                          {"Flash card", 0, "tessary::PlayViewController"},
                          {"Setting", 2, "tessary::SettingViewController"}};
    for (const auto& [item, tab, takesTheKeys] : picks) {
        SCOPED_TRACE(item.toStdString());
        key(Qt::Key_F10);
        ASSERT_TRUE(container()->isOpen());
        // Three Tabs are enough to reach any of the four items. The limit keeps a missing item
        // from looping forever, and the assertion after it reports where the focus stopped.
        for (int i = 0; i < 3 && focusName() != item; ++i) key(Qt::Key_Tab);
        ASSERT_EQ(focusName(), item);
        key(Qt::Key_Return);
        settle();
        ASSERT_EQ(tabs()->selectedIndex(), tab);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "nothing takes the keys";
        // The class name comes from Qt's meta-object and includes the namespace, which is why the
        // expected names carry "tessary::".
        EXPECT_STREQ(focus->metaObject()->className(), takesTheKeys);
        // isAncestorOf is false for the widget itself, so a screen that takes the focus directly
        // needs the second comparison.
        EXPECT_TRUE(tabs()->currentWidget()->isAncestorOf(focus) || focus == tabs()->currentWidget());
    }
}

TEST_F(Keyboard, SpaceAndEnterPressTheFocusedButtonOfTheCard) {
    QTest::qWait(500);  // any bounce before
    const std::size_t before = history();
    QPushButton* save = app->player()->saveButton();
    ASSERT_TRUE(save->isVisible());
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, save, [&] { ++saves; });
    save->setFocus(Qt::TabFocusReason);
    // The focus may arrive on a later turn of the event loop; without it the Space below would not
    // reach the button.
    ASSERT_TRUE(QTest::qWaitFor([&] { return save->hasFocus(); }, 2000));
    key(Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return saves == 1; }, 2000));
    // The wait above ends at the first click. These 300 ms give a second one time to arrive and be
    // counted.
    QTest::qWait(300);
    EXPECT_EQ(saves, 1) << "one key press, one click";
    EXPECT_EQ(history(), before) << "Space pressed the button instead of swiping";
    EXPECT_TRUE(save->hasFocus()) << "the passing status alert took the keyboard";
    // The menu button, a plain view, answers Enter too.
    QWidget* menuButton = app->player()->menuButton();
    (menuButton->focusProxy() ? menuButton->focusProxy() : menuButton)->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    EXPECT_TRUE(container()->isOpen());
    key(Qt::Key_Escape);
    EXPECT_FALSE(container()->isOpen());
    settle();
}

TEST_F(Keyboard, ControlDigitsShowTheScreens) {
    struct Case {
        int digit;
        int tab;
        const char* takesTheKeys;  // as for a screen picked from the menu
    };
    // The run starts on the player, so every step changes the screen, and Setting is reached from
    // two different ones.
    const Case cases[] = {{Qt::Key_2, 1, "tessary::WordTableView"},
                          {Qt::Key_3, 2, "tessary::SettingViewController"},
                          {Qt::Key_1, 0, "tessary::PlayViewController"},
                          {Qt::Key_3, 2, "tessary::SettingViewController"}};
    // A failed ASSERT inside the lambda leaves the lambda, not the test, so the remaining steps
    // still run.
    auto expectKeysIn = [&](const char* takesTheKeys) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << "nothing takes the keys";
        EXPECT_STREQ(focus->metaObject()->className(), takesTheKeys);
        EXPECT_TRUE(tabs()->currentWidget()->isAncestorOf(focus) || focus == tabs()->currentWidget());
    };
    for (const auto& [digit, tab, takesTheKeys] : cases) {
        SCOPED_TRACE(tab);
        key(digit, Qt::ControlModifier);
        EXPECT_EQ(tabs()->selectedIndex(), tab);
        expectKeysIn(takesTheKeys);
    }
    // The loop ended on Setting, tab 2, so arriving at tab 1 proves that the shortcut works while
    // the menu is open.
    key(Qt::Key_F10);
    key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(tabs()->selectedIndex(), 1);
    EXPECT_FALSE(container()->isOpen()) << "a screen chosen from the keyboard shuts the menu";
    settle();
    expectKeysIn("tessary::WordTableView");
}

TEST_F(Keyboard, EscapeCancelsTheSheetAndTheMenuKeysWaitForIt) {
    // Kept to show that Escape picked no language: the label must read the same once the sheet is
    // gone.
    const std::string language = app->player()->languageLabel()->text().toStdString();
    app->player()->showLanguagePicker();
    ASSERT_TRUE(Overlay::shown<AlertController>(app->window()));
    key(Qt::Key_F10);
    key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_FALSE(container()->isOpen()) << "nothing under a sheet";
    EXPECT_EQ(tabs()->selectedIndex(), 0);
    key(Qt::Key_Escape);
    // Gives the sheet time to go away before checking that none is shown.
    QTest::qWait(400);
    EXPECT_EQ(Overlay::shown<AlertController>(app->window()), nullptr);
    EXPECT_EQ(app->player()->languageLabel()->text().toStdString(), language) << "Escape is Cancel";
}

TEST_F(Keyboard, TabGoesThroughTheSettingsInReadingOrderWithAVisibleRing) {
    key(Qt::Key_3, Qt::ControlModifier);
    auto* setting = qobject_cast<SettingViewController*>(tabs()->currentWidget());
    ASSERT_TRUE(setting);
    // Sets a known starting point. As the name is noted before each Tab, seven rounds give the six
    // stops and then "Menu" again, which proves that the round closes.
    setting->menuButton()->setFocus(Qt::TabFocusReason);
    QStringList order;
    for (int i = 0; i < 7; ++i) {
        order << focusName();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        // The ring shows: the focused control looks different from the same control unfocused.
        QWidget* control = focus->objectName() == "focusRing" ? focus->parentWidget() : focus;
        const QImage focused = control->grab().toImage();
        focus->clearFocus();
        const QImage plain = control->grab().toImage();
        EXPECT_NE(focused, plain) << order.back().toStdString() << ": no visible focus ring";
        // Puts back the focus cleared for the plain picture, since the next Tab has to move on
        // from this control.
        focus->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Tab);
    }
    EXPECT_EQ(order,
              (QStringList{"Menu", "Hide name", "Hide pronunciation", "Hide mean", "Lazy time", "Voice", "Menu"}));

    // The value rows answer the keyboard like a tap.
    const QString voice = setting->voiceSwitch()->text();
    // Only a change of text is expected, so the check does not depend on which voice was chosen
    // before.
    setting->voiceSwitch()->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    EXPECT_NE(setting->voiceSwitch()->text(), voice);
    setting->timeSwitch()->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    ASSERT_TRUE(Overlay::shown<AlertController>(app->window()));
    key(Qt::Key_Escape);
    QTest::qWait(400);
    EXPECT_EQ(Overlay::shown<AlertController>(app->window()), nullptr);
}

// A sheet keeps the keyboard while it is shown: Tab and the arrows go round its actions only,
// the focused one shows it, and Return or Space picks it.
TEST_F(Keyboard, TheKeyboardStaysInAShownSheetAndPicksItsActions) {
    key(Qt::Key_3, Qt::ControlModifier);
    auto* setting = qobject_cast<SettingViewController*>(tabs()->currentWidget());
    ASSERT_TRUE(setting);
    // Remembered to show later that Space in the sheet did not reach a switch on the screen behind
    // it.
    const bool hideName = setting->nameSwitch()->isChecked();
    setting->timeSwitch()->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    ASSERT_TRUE(Overlay::shown<AlertController>(app->window()));
    // Names the focused action by its object name. When the sheet is gone or the focus has left
    // it, the text says so, and the failed comparison then tells where the keyboard went.
    auto focusedAction = [&]() -> QString {
        auto* sheet = Overlay::shown<AlertController>(app->window());
        if (!sheet) return "(no sheet)";
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !sheet->isAncestorOf(focus)) return QString("(outside: %1)").arg(focus ? focusName() : "none");
        return focus->objectName();
    };
    QStringList order;
    // One Tab more than the five actions, so the last entry shows the step from Cancel round to
    // "1".
    for (int i = 0; i < 6; ++i) {
        key(Qt::Key_Tab);
        order << focusedAction();
    }
    EXPECT_EQ(order, (QStringList{"1", "2", "4", "8", "Cancel", "1"}));
    // From "1", Up wraps back to Cancel, Shift+Tab steps to "8", and the next Up reaches "4",
    // which Space picks below.
    key(Qt::Key_Up);
    EXPECT_EQ(focusedAction(), "Cancel");
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusedAction(), "8");
    key(Qt::Key_Up);
    EXPECT_EQ(focusedAction(), "4");

    // The focused action looks different from the same action unfocused.
    QWidget* four = QApplication::focusWidget();
    const QImage focused = four->grab().toImage();
    four->clearFocus();
    EXPECT_NE(four->grab().toImage(), focused) << "no visible focus on the sheet's actions";
    // The focus was cleared for the comparison; without this, Space would not pick "4".
    four->setFocus(Qt::TabFocusReason);

    key(Qt::Key_Space);  // never the switch under the sheet
    EXPECT_EQ(setting->nameSwitch()->isChecked(), hideName);
    QTest::qWait(400);
    EXPECT_EQ(Overlay::shown<AlertController>(app->window()), nullptr);
    EXPECT_EQ(setting->timeSwitch()->text(), "4s");

    // Return picks too; the keyboard goes back to where it was.
    setting->timeSwitch()->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    ASSERT_TRUE(Overlay::shown<AlertController>(app->window()));
    // The reopened sheet starts on Cancel, so the first Down wraps to "1" and the second reaches
    // "2", even though the current value is 4s.
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(focusedAction(), "2");
    key(Qt::Key_Return);
    QTest::qWait(400);
    EXPECT_EQ(setting->timeSwitch()->text(), "2s");
    // setFocus on a widget with a focus proxy gives the focus to the proxy, so that is the widget
    // to compare with when there is one.
    EXPECT_EQ(QApplication::focusWidget(),
              setting->timeSwitch()->focusProxy() ? setting->timeSwitch()->focusProxy() : setting->timeSwitch());
}

// An alert opens with the keyboard on its safe action: Enter on the delete-all alert cancels
// it and keeps the list, and so does Escape.
TEST_F(Keyboard, EnterOnTheDeleteAllAlertCancelsIt) {
    // Saves the current word so that the list has something to lose; with no rows, the check that
    // they are kept would prove nothing.
    app->player()->saveButton()->click();
    key(Qt::Key_2, Qt::ControlModifier);
    settle();
    auto* remember = app->window()->findChild<RememberViewController*>();
    ASSERT_TRUE(remember);
    auto rows = [&] { return remember->rememberState()["rows"].toArray().size(); };
    // The rows may appear after the screen does, so wait for them before taking the count that
    // both rounds compare with.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rows() > 0; }, 3000));
    const auto saved = rows();
    for (int k : {Qt::Key_Return, Qt::Key_Escape}) {
        // Clicks the middle of the delete control in window coordinates, so Qt finds the widget
        // under the pointer as for a real click. The alert has to be opened again for the second
        // key.
        QTest::mouseClick(app->window()->windowHandle(), Qt::LeftButton, {},
                          remember->deleteView()->mapTo(app->window(), remember->deleteView()->rect().center()));
        ASSERT_TRUE(Overlay::shown<AlertController>(app->window()));
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "Cancel") << "the ring starts on Cancel";
        key(k);
        QTest::qWait(400);
        EXPECT_EQ(Overlay::shown<AlertController>(app->window()), nullptr) << k;
        EXPECT_EQ(rows(), saved) << k;
    }
}

// The card's stops in reading order, each with a ring; Tab and Shift+Tab go round them, and on
// the card itself Space turns it.
TEST_F(Keyboard, TabGoesRoundTheCardInReadingOrderWithAVisibleRing) {
    QTest::qWait(500);  // any bounce before
    PlayViewController* player = app->player();
    player->setFocus();
    QStringList order;
    // Here Tab comes before the name is noted, so the list starts with the stop after the card.
    // Seven presses cover the six stops and reach "Menu" again, from where Shift+Tab must step
    // back to "Card".
    for (int i = 0; i < 7; ++i) {
        key(Qt::Key_Tab);
        order << focusName();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        QWidget* control = focus->objectName() == "focusRing" ? focus->parentWidget() : focus;
        const QImage focused = control->grab().toImage();
        focus->clearFocus();
        EXPECT_NE(control->grab().toImage(), focused) << order.back().toStdString() << ": no visible focus ring";
        focus->setFocus(Qt::TabFocusReason);
    }
    EXPECT_EQ(order, (QStringList{"Menu", "Meaning language", "Hear the word", "Hear the word again",
                                  "Add to remember list", "Card", "Menu"}));
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), "Card");
    const std::size_t before = history();
    key(Qt::Key_Space);
    EXPECT_EQ(history(), before + 1) << "Space on the card turns it";
    EXPECT_EQ(focusName(), "Card");
    settle();
}

TEST_F(Keyboard, EveryControlHasAnAccessibleNameAndRole) {
    const char* controls[] = {"wordLabel",  "speakButton", "saveButton",      "languageLabel",  "menuButton",
                              "menuView",   "deleteView",  "nameSwitch",      "pronSwitch",     "meanSwitch",
                              "timeSwitch", "voiceSwitch", "flashCardButton", "rememberButton", "settingButton"};
    // Every screen once, so that each has built its views.
    for (int k : {Qt::Key_2, Qt::Key_3, Qt::Key_1}) key(k, Qt::ControlModifier);
    for (const char* name : controls) {
        // More than one screen can have a control of the same name, so every match is checked. An
        // empty result fails, which keeps a renamed control from passing unnoticed.
        const auto all = app->window()->findChildren<QWidget*>(name);
        ASSERT_FALSE(all.isEmpty()) << name;
        for (QWidget* w : all) {
            // A label made a control takes the focus through its proxy, which is what assistive
            // technology follows; the label itself stays text.
            QWidget* focusTarget = w->focusProxy() ? w->focusProxy() : w;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(focusTarget);
            ASSERT_TRUE(iface) << name;
            EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty()) << name;
            // Assistive technology announces a control by its role, so one that reports itself as
            // plain text fails here even if it can be pressed.
            const QAccessible::Role role = iface->role();
            EXPECT_TRUE(role == QAccessible::Button || role == QAccessible::CheckBox) << name << " role " << role;
            EXPECT_TRUE(focusTarget->focusPolicy() & Qt::TabFocus) << name << ": not reachable with Tab";
        }
    }
}

}  // namespace
}  // namespace tessary

// A main of its own, because Qt reads the platform when QApplication is built. A platform set in
// the environment wins; otherwise the tests run offscreen and need no display. QApplication takes
// its own arguments out first and GoogleTest then reads the rest.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("tessary");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
