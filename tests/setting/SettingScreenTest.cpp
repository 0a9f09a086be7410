/*
 * Drives the settings screen with synthesized mouse and key input in a real window, then checks
 * the controls, the stored defaults and the notifications that result. The fixture owns in-memory
 * defaults and a notification center, and make() builds a screen on top of them. The menu callback
 * and the notification observer both append to one event list, so a test can check their order as
 * well as their number. Loading happens when the window is first shown, so defaults or margins
 * that should count from the start are set before that.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/AlertController.h"
#include "Controllers/Setting/GroupView.h"
#include "core/PreferenceKeys.h"
#include "Controllers/Setting/SettingViewController.h"
#include "Utilities/Extentions/SharedColors.h"
#include "Controllers/Setting/Switch.h"

namespace tessary::testing {
namespace {

const QString kUS = QStringLiteral("🇺🇸 US");
const QString kUK = QStringLiteral("🇬🇧 UK");

// The window is declared after the defaults and the notification center, so it is destroyed first,
// together with the screen inside it, while the objects the screen was built on still exist.
class SettingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stored flag is read inside the callback, at the moment of the post. This shows
        // whether the new value was already in the defaults when observers were told; reading it
        // after the click could not tell the two orders apart.
        posted = center.addObserver(AppKey::didUpdateSetting, [this] {
            events.push_back("post");
            nameHideAtPost = defaults.boolValue(PrefKey::nameHide);
        });
    }

    // The screen in a phone-sized window, shown (and so loaded) unless told otherwise.
    void make(bool withMenu = true, bool show = true) {
        SettingViewController::Services services{.defaults = defaults, .notifications = center};
        // With withMenu false the callback stays empty, which stands for an app that has no side
        // menu to toggle.
        if (withMenu) services.toggleMenu = [this] { events.push_back("toggle"); };
        services.installMenuPan = [this](QWidget* view) { panView = view; };
        window = std::make_unique<QWidget>();
        window->resize(375, 667);
        auto* layout = new QVBoxLayout(window.get());
        // Without margins the screen fills the 375 by 667 window, so positions inside the screen
        // and inside the window are the same.
        layout->setContentsMargins(0, 0, 0, 0);
        // The window is the parent and owns the screen. The screen member is a plain pointer,
        // valid only until the window is reset or make() is called again.
        screen = new SettingViewController(std::move(services), window.get());
        layout->addWidget(screen);
        if (show) showWindow();
    }
    void showWindow() {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QPoint centreOf(QWidget* w) { return w->mapTo(window.get(), w->rect().center()); }
    // The click goes to the native window and not straight to the widget, so Qt picks the target
    // by position and an overlay on top would receive it. The window must have been shown, because
    // windowHandle() is null until the native window exists.
    void click(QWidget* w) { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, centreOf(w)); }
    AlertController* sheet() { return Overlay::shown<AlertController>(window.get()); }
    void chooseOnSheet(const QString& title) {
        AlertController* shown = sheet();
        ASSERT_NE(shown, nullptr);
        // findChild matches the object name, so this relies on the sheet's buttons being named
        // after their titles.
        auto* button = shown->findChild<QPushButton*>(title);
        ASSERT_NE(button, nullptr) << title.toStdString();
        click(button);
        // Carries out pending deleteLater calls now, so a following sheet() call does not find a
        // sheet that has already been dismissed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::optional<DefaultsValue> stored(std::string_view key) { return defaults.valueForKey(key); }
    int posts() const { return static_cast<int>(std::count(events.begin(), events.end(), "post")); }

    InMemoryUserDefaults defaults;
    NotificationCenter center;
    ObservationToken posted;
    std::vector<std::string> events;
    // Empty until the first post, so a test can tell "no post yet" from a posted false.
    std::optional<bool> nameHideAtPost;
    QWidget* panView = nullptr;
    std::unique_ptr<QWidget> window;
    SettingViewController* screen = nullptr;
};

TEST_F(SettingScreenTest, FirstVisitOnAFreshInstallStoresTheFallbacks) {
    make(true, false);
    EXPECT_FALSE(screen->isViewLoaded());
    EXPECT_TRUE(defaults.values().empty());  // nothing happens until the screen is first shown
    EXPECT_EQ(screen->settingsState()["loaded"], false);
    EXPECT_TRUE(screen->settingsState()["time"].isNull());

    showWindow();
    EXPECT_TRUE(screen->isViewLoaded());
    EXPECT_EQ(panView, screen);
    // The keys are spelled out here instead of taken from PrefKey, so a changed constant would
    // fail this test. The voice is stored as the short "US" while the label shows the text with
    // the flag, and the time is stored as the integer 2 but shown as "2s".
    const std::map<std::string, DefaultsValue, std::less<>> expected{{"NAME_HIDE", false},
                                                                     {"PRON_HIDE", false},
                                                                     {"MEAN_HIDE", false},
                                                                     {"HIDE_TIME", std::int64_t{2}},
                                                                     {"PRON_VOICE", std::string("US")}};
    EXPECT_EQ(defaults.values(), expected);
    const QJsonObject state{{"loaded", true},    {"hideName", false}, {"hidePron", false},
                            {"hideMean", false}, {"time", "2s"},      {"voice", kUS}};
    EXPECT_EQ(screen->settingsState(), state) << QJsonDocument(screen->settingsState()).toJson().toStdString();
    EXPECT_EQ(posts(), 0);

    // Later visits keep the controls as they are; nothing is read or stored again.
    defaults.setInteger(PrefKey::hideTime, 8);
    window->hide();
    showWindow();
    EXPECT_EQ(screen->timeSwitch()->text(), "2s");
}

// What is stored before the first visit, what the screen shows, and what is stored after it.
TEST_F(SettingScreenTest, StoredValuesAndTheirFallbacks) {
    // One row seeds a single key with before, loads the screen, then expects after in the defaults
    // and shown in the named field of settingsState().
    struct Case {
        const char* name;
        std::string key;
        DefaultsValue before;
        DefaultsValue after;
        const char* stateField;
        QJsonValue shown;
    };
    // Two rules meet in this table. A value of the right type is kept as stored, and for the voice
    // only the exact text "US" shows the US label: "fr" stays "fr" but shows UK. A value of the
    // wrong type is replaced by the fallback, so the time "4" as a string becomes the integer 2
    // and is shown as "2s".
    const Case cases[] = {
        {"voice US", "PRON_VOICE", std::string("US"), std::string("US"), "voice", kUS},
        {"voice UK", "PRON_VOICE", std::string("UK"), std::string("UK"), "voice", kUK},
        {"voice other string", "PRON_VOICE", std::string("fr"), std::string("fr"), "voice", kUK},
        {"voice lower case", "PRON_VOICE", std::string("us"), std::string("us"), "voice", kUK},
        {"voice empty string", "PRON_VOICE", std::string(""), std::string(""), "voice", kUK},
        {"voice of another type", "PRON_VOICE", true, std::string("US"), "voice", kUS},
        {"time 8", "HIDE_TIME", std::int64_t{8}, std::int64_t{8}, "time", "8s"},
        {"time 1", "HIDE_TIME", std::int64_t{1}, std::int64_t{1}, "time", "1s"},
        {"time as a string", "HIDE_TIME", std::string("4"), std::int64_t{2}, "time", "2s"},
        {"time as a bool", "HIDE_TIME", true, std::int64_t{2}, "time", "2s"},
        {"name hidden", "NAME_HIDE", true, true, "hideName", true},
        {"pron hidden", "PRON_HIDE", true, true, "hidePron", true},
        {"mean hidden", "MEAN_HIDE", true, true, "hideMean", true},
        {"mean shown", "MEAN_HIDE", false, false, "hideMean", false},
        {"mean as an integer", "MEAN_HIDE", std::int64_t{1}, false, "hideMean", false},
        {"name as a string", "NAME_HIDE", std::string("YES"), false, "hideName", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The object is assigned to and not recreated, so it keeps its address. The window of the
        // previous round was reset at the end of the loop, so no screen is alive while its
        // contents are swapped.
        defaults = InMemoryUserDefaults{};
        defaults.setValue(c.key, c.before);
        make();
        EXPECT_EQ(screen->settingsState()[c.stateField], c.shown);
        EXPECT_EQ(stored(c.key), c.after);
        EXPECT_EQ(defaults.values().size(), 5u);  // and every other key took its fallback
        window.reset();
    }
}

// Each switch writes true on the first click and false on the second, under its own key. The whole
// map is compared with a copy taken before the click, so a write to a neighbouring key would show
// up too.
TEST_F(SettingScreenTest, SwitchesStoreAtOnceButPostNothing) {
    make();
    const std::pair<Switch*, std::string_view> switches[] = {
        {screen->nameSwitch(), PrefKey::nameHide},
        {screen->pronSwitch(), PrefKey::pronHide},
        {screen->meanSwitch(), PrefKey::meanHide},
    };
    for (const auto& [control, key] : switches) {
        SCOPED_TRACE(std::string(key));
        const auto before = defaults.values();
        click(control);
        EXPECT_TRUE(control->isChecked());
        EXPECT_EQ(stored(key), DefaultsValue(true));
        auto expected = before;
        expected[std::string(key)] = true;
        EXPECT_EQ(defaults.values(), expected);  // that key alone
        click(control);
        EXPECT_EQ(stored(key), DefaultsValue(false));
    }
    // Clicking a row's title does not flip its switch.
    const auto titles = screen->flashCardContainer()->findChildren<QLabel*>();
    // The row titles are ordinary labels, so the one to click is found by its text.
    auto title = std::find_if(titles.begin(), titles.end(), [](QLabel* l) { return l->text() == "Hide name"; });
    ASSERT_NE(title, titles.end());
    click(*title);
    EXPECT_FALSE(screen->nameSwitch()->isChecked());
    EXPECT_TRUE(events.empty());
}

// Switch clicks are stored silently and the menu button announces them. The expected list fixes
// the order within one click, toggle before post, and the second click shows that each click posts
// once more.
TEST_F(SettingScreenTest, MenuButtonTogglesTheMenuThenPostsOnce) {
    make();
    click(screen->nameSwitch());
    EXPECT_TRUE(events.empty());
    click(screen->menuButton());
    EXPECT_EQ(events, (std::vector<std::string>{"toggle", "post"}));
    EXPECT_EQ(nameHideAtPost, true);  // observers read the new value
    click(screen->menuButton());
    EXPECT_EQ(events, (std::vector<std::string>{"toggle", "post", "toggle", "post"}));

    // A press that drags away is no tap.
    events.clear();
    // The button is 56 wide and its centre is about 28 from the edge, so moving 60 to the right
    // releases the mouse outside it.
    const QPoint start = centreOf(screen->menuButton());
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, start);
    QTest::mouseMove(window->windowHandle(), start + QPoint(60, 0));
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, start + QPoint(60, 0));
    EXPECT_TRUE(events.empty());
}

// The post must not depend on the toggle callback being set, so leaving the screen is still
// announced when there is no menu.
TEST_F(SettingScreenTest, MenuButtonWithoutASideMenuStillPosts) {
    make(false);
    click(screen->menuButton());
    EXPECT_EQ(events, (std::vector<std::string>{"post"}));
}

TEST_F(SettingScreenTest, IntervalSheetStoresTheChosenInteger) {
    make();
    click(screen->timeSwitch());
    // This pointer is used only while the sheet is open; chooseOnSheet() looks the sheet up again
    // and leaves it dismissed.
    AlertController* shown = sheet();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->style(), AlertController::Style::actionSheet);
    EXPECT_EQ(shown->title(), "🙈");
    EXPECT_EQ(shown->message(), "Choose an option!");
    EXPECT_EQ(shown->actionTitles(), (QStringList{"Cancel", "1", "2", "4", "8"}));

    chooseOnSheet("8");
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(screen->timeSwitch()->text(), "8s");
    // The button title is text, but the stored value must be an integer: "8" becomes 8 under the
    // key and "8s" on the label. A string would be treated as the wrong type on the next load and
    // replaced by 2.
    EXPECT_EQ(stored(PrefKey::hideTime), DefaultsValue(std::int64_t{8}));

    click(screen->timeSwitch());
    chooseOnSheet("1");
    EXPECT_EQ(screen->timeSwitch()->text(), "1s");
    EXPECT_EQ(stored(PrefKey::hideTime), DefaultsValue(std::int64_t{1}));
    EXPECT_EQ(posts(), 0);
}

TEST_F(SettingScreenTest, CancelOnTheSheetChangesNothing) {
    make();
    click(screen->timeSwitch());
    // One snapshot serves all three ways of cancelling, so none of them may write anything, not
    // even the old value again.
    const auto before = defaults.values();
    chooseOnSheet("Cancel");
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(defaults.values(), before);
    EXPECT_EQ(screen->timeSwitch()->text(), "2s");

    // Escape and a click outside the sheet cancel too.
    click(screen->timeSwitch());
    QTest::keyClick(sheet(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheet(), nullptr);
    click(screen->timeSwitch());
    // With a window 375 wide, this point is halfway across and close to the top edge, away from
    // the sheet.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(187, 20));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(defaults.values(), before);
    EXPECT_TRUE(events.empty());
}

// Two clicks go from US to UK and back. The label and the stored code must change together, and no
// sheet opens in between.
TEST_F(SettingScreenTest, VoiceLabelFlipsTheAccent) {
    make();
    click(screen->voiceSwitch());
    EXPECT_EQ(screen->voiceSwitch()->text(), kUK);
    EXPECT_EQ(stored(PrefKey::pronVoice), DefaultsValue(std::string("UK")));
    EXPECT_EQ(sheet(), nullptr);
    click(screen->voiceSwitch());
    EXPECT_EQ(screen->voiceSwitch()->text(), kUS);
    EXPECT_EQ(stored(PrefKey::pronVoice), DefaultsValue(std::string("US")));
    EXPECT_TRUE(events.empty());
}

TEST_F(SettingScreenTest, LayoutOfTheGroups) {
    // The screen is built hidden so that the top margin is in place before the first layout.
    make(true, false);
    screen->setContentsMargins(0, 20, 0, 0);  // a status bar over the top edge
    showWindow();
    EXPECT_EQ(screen->palette().color(QPalette::Window), colors::darkBackground());

    EXPECT_EQ(screen->menuButton()->geometry(), QRect(8, 20, 56, 56));
    auto* icon = screen->menuButton()->findChild<QLabel*>("menuIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->geometry(), QRect(16, 16, 24, 24));

    GroupView* group = screen->flashCardContainer();
    // The width is 375 less 10 on each side, and the height is four rows of 44. The top margin of
    // 20 is included in the y of 100.
    EXPECT_EQ(group->geometry(), QRect(10, 100, 355, 176));
    const QString titles[] = {"Hide name", "Hide pronunciation", "Hide mean", "Lazy time"};
    QWidget* controls[] = {screen->nameSwitch(), screen->pronSwitch(), screen->meanSwitch(), screen->timeSwitch()};
    const auto labels = group->findChildren<QLabel*>();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(titles[i].toStdString());
        // Row centres are half a row down and then one row apart: 22, 66, 110 and 154. The checks
        // allow a difference of 1 because widget geometry is in whole pixels.
        const qreal centre = 22 + 44 * i;
        auto label = std::find_if(labels.begin(), labels.end(), [&](QLabel* l) { return l->text() == titles[i]; });
        ASSERT_NE(label, labels.end());
        EXPECT_EQ((*label)->x(), 8);
        EXPECT_NEAR(QRectF((*label)->geometry()).center().y(), centre, 1);
        EXPECT_EQ((*label)->font().pixelSize(), 17);
        EXPECT_NEAR(QRectF(controls[i]->geometry()).center().y(), centre, 1);
        // QRect::right() is x + width - 1, so 1 is added to get the real edge. In a group 355 wide
        // that edge is at 347.
        EXPECT_EQ(controls[i]->geometry().right() + 1, group->width() - 8);
    }
    EXPECT_EQ(screen->timeSwitch()->size(), QSize(50, 44));
    EXPECT_EQ(screen->timeSwitch()->palette().color(QPalette::WindowText), colors::deepTeal());
    EXPECT_TRUE(screen->timeSwitch()->alignment() & Qt::AlignRight);

    GroupView* voice = screen->voiceContainer();
    // The second group starts 10 below the first: 100 + 176 + 10 = 286.
    EXPECT_EQ(voice->geometry(), QRect(10, 286, 355, 44));
    // The value at the right is a QLabel too, so the search is kept to the group's direct children
    // and the text check below confirms which label was found.
    auto* voiceLabel = voice->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(voiceLabel, nullptr);
    EXPECT_EQ(voiceLabel->text(), "Voice");
    QLabel* value = screen->voiceSwitch();
    EXPECT_EQ(value->height(), 44);
    EXPECT_EQ(value->geometry().right() + 1, voice->width() - 8);
    EXPECT_EQ(value->width(), value->sizeHint().width());  // as wide as its text
    EXPECT_EQ(value->palette().color(QPalette::WindowText), colors::deepTeal());
}

TEST_F(SettingScreenTest, SeparatorsFollowTheGroupsWidth) {
    make();
    // Four rows have three lines between them, at multiples of the row height. Only the width is a
    // parameter, since a resize must leave the vertical positions alone.
    auto check = [&](int width) {
        const auto& lines = screen->flashCardContainer()->separators();
        ASSERT_EQ(lines.size(), 3u);
        const qreal tops[] = {44, 88, 132};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(lines[i].path, QRectF(0, tops[i], width, 0.5));
            EXPECT_EQ(lines[i].stroke, colors::deepTeal());
        }
    };
    check(355);
    window->resize(500, 667);
    // Lets the posted layout events run before geometry is read. The group then measures 500 - 2 *
    // 10 = 480.
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->flashCardContainer()->width(), 480);
    check(480);

    // The lines are drawn in the settings colour.
    const QImage image = screen->flashCardContainer()->grab().toImage();
    // The sample is taken halfway across, on the first separator at y 44. The three channel
    // differences are added up and must stay below 40, so a slightly blended pixel still passes.
    // The sample at y 30 lies inside the first row and must be pure white.
    const QColor line = image.pixelColor(240, 44);
    EXPECT_LT(std::abs(line.red() - 0x00) + std::abs(line.green() - 0x60) + std::abs(line.blue() - 0x64), 40)
        << line.name().toStdString();
    EXPECT_EQ(image.pixelColor(240, 30), QColor(Qt::white));
}

}  // namespace
}  // namespace tessary::testing
