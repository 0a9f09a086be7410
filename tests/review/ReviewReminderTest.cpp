/*
 * Checks when the daily review reminder fires and how a learner sets it from the review's Options.
 * ReminderTest runs a ReviewReminder on a virtual clock: a test stores a time in defaults, lets
 * the reminder read it, advances the clock, then looks at next() and at the recorded
 * notifications. Once the reminder exists, a changed time is followed by reschedule() before the
 * test looks again. ReminderOptionsTest goes through the sheets' buttons instead, and checks the
 * stored preferences and the count of reported changes.
 */
#include <QAbstractButton>
#include <QLabel>

#include <utility>
#include <vector>

#include "Controllers/Review/ReviewReminder.h"
#include "core/PreferenceKeys.h"
#include "core/ReviewPreferences.h"
#include "platform/ui/AlertController.h"
#include "tests/review/ReviewFixture.h"

namespace tessary::testing {
namespace {

constexpr ReviewTime kMonday = ReviewFixture::kStart;  // 09:00 UTC
constexpr double kMinute = 60;
constexpr double kHour = 3600;

// The reminder on a virtual clock, the day in UTC, with the words due set by the test and
// every notification it asks for recorded.
class ReminderTest : public ::testing::Test {
protected:
    // Built on first use, so a test can store a time beforehand. The reminder reads it while being
    // built: the once-a-day test never calls reschedule() and still expects 09:30.
    ReviewReminder& reminder() {
        if (!reminder_)
            reminder_ = std::make_unique<ReviewReminder>(ReviewReminder::Services{
                .defaults = defaults,
                .scheduler = clock,
                .now = [this] { return kMonday + static_cast<ReviewTime>(clock.now()); },
                .startOfDay = [](ReviewTime t) { return t - t % kSecondsPerDay; },
                .atTimeOfDay = [](ReviewTime dayStart, int minutes) { return dayStart + minutes * 60; },
                .dueToday = [this] { return due; },
                .notify =
                    [this](const QString& title, const QString& body) {
                        shown.emplace_back(title, body);
                        return true;
                    },
            });
        return *reminder_;
    }
    // Cuts kMonday down to midnight before adding the offsets, so at(1, 8, 0) is Tuesday 08:00, 23
    // hours after the clock starts.
    ReviewTime at(int dayOffset, int hours, int minutes) const {
        return kMonday - kMonday % kSecondsPerDay + dayOffset * kSecondsPerDay + hours * 3600 + minutes * 60;
    }

    VirtualClock clock;
    InMemoryUserDefaults defaults;
    std::size_t due = 5;
    std::vector<std::pair<QString, QString>> shown;
    // Declared last so that it is destroyed first, while the clock and the members its callbacks
    // read through this still exist.
    std::unique_ptr<ReviewReminder> reminder_;
};

TEST_F(ReminderTest, IsOffUntilTurnedOn) {
    reminder();
    EXPECT_FALSE(reminder().next());
    clock.advance(3 * 24 * kHour);
    EXPECT_TRUE(shown.empty());
}

TEST_F(ReminderTest, RemindsOnceADayAtItsTimeWhenWordsAreDue) {
    ReviewPreferences::storeReminder(defaults, 9 * 60 + 30);
    EXPECT_EQ(reminder().next(), at(0, 9, 30));
    // Stops at 09:29, a minute short, so a reminder that fires early is caught; the next minute
    // reaches 09:30 exactly.
    clock.advance(29 * kMinute);
    EXPECT_TRUE(shown.empty());
    clock.advance(kMinute);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Words to review");
    EXPECT_EQ(shown[0].second, "5 words are due today.");
    EXPECT_EQ(reminder().next(), at(1, 9, 30));

    // Tuesday: nothing due, nothing shown; Wednesday: one word.
    due = 0;
    clock.advance(24 * kHour);
    EXPECT_EQ(shown.size(), 1u);
    due = 1;
    clock.advance(24 * kHour);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].second, "1 word is due today.");
}

TEST_F(ReminderTest, ATimeAlreadyPastOrAlreadyRemindedWaitsForTomorrow) {
    struct Case {
        const char* name;
        int minutes;
        ReviewTime next;
    };
    // The clock stands at 09:00 throughout these cases. A time equal to now counts as past, so
    // 09:00 itself goes to tomorrow.
    const Case cases[] = {
        {"later today", 21 * 60, at(0, 21, 0)},
        {"earlier today", 8 * 60, at(1, 8, 0)},
        {"now", 9 * 60, at(1, 9, 0)},
        {"midnight", 0, at(1, 0, 0)},
        {"last minute of the day", 23 * 60 + 59, at(0, 23, 59)},
    };
    for (const Case& c : cases) {
        ReviewPreferences::storeReminder(defaults, c.minutes);
        // The same reminder serves each case, so a new schedule has to replace the one before it.
        reminder().reschedule();
        EXPECT_EQ(reminder().next(), c.next) << c.name;
    }

    // Reminded at 09:30, then moved to 10:00 the same day: not a second time today.
    ReviewPreferences::storeReminder(defaults, 9 * 60 + 30);
    reminder().reschedule();
    clock.advance(30 * kMinute);
    ASSERT_EQ(shown.size(), 1u);
    ReviewPreferences::storeReminder(defaults, 10 * 60);
    reminder().reschedule();
    // 10:00 is still half an hour ahead, yet the reminder given at 09:30 has used up today.
    EXPECT_EQ(reminder().next(), at(1, 10, 0));
    // Runs on to 10:30, past the new time, to show that nothing fires at 10:00.
    clock.advance(kHour);
    EXPECT_EQ(shown.size(), 1u);

    // Turned off: no more reminders.
    ReviewPreferences::storeReminder(defaults, std::nullopt);
    reminder().reschedule();
    EXPECT_FALSE(reminder().next());
    // Long enough to pass the 10:00 that was scheduled for tomorrow, which turning off must have
    // cancelled.
    clock.advance(3 * 24 * kHour);
    EXPECT_EQ(shown.size(), 1u);
}

// The review's Options, through clicks on the sheets' buttons.
class ReminderOptionsTest : public ReviewFixture {
protected:
    // Presses the button with this exact title on the sheet now shown, then runs pending events so
    // that a following sheet can appear. A failed ASSERT here leaves only this helper; the test
    // itself goes on.
    void clickAction(const QString& title) {
        auto* sheet = Overlay::shown<AlertController>(window.get());
        ASSERT_TRUE(sheet) << title.toStdString();
        QAbstractButton* target = nullptr;
        for (auto* button : sheet->findChildren<QAbstractButton*>())
            if (button->text() == title && button->isVisible()) target = button;
        ASSERT_TRUE(target) << title.toStdString();
        click(target);
        QCoreApplication::processEvents();
    }
    // Gives an empty list when no sheet is shown, so a missing sheet fails the comparison instead
    // of dereferencing null.
    QStringList actions() {
        auto* sheet = Overlay::shown<AlertController>(window.get());
        return sheet ? sheet->actionTitles() : QStringList();
    }
};

TEST_F(ReminderOptionsTest, TheReminderIsSetFromTheReviewOptions) {
    save(1);
    open();
    click(control("optionsButton"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(actions().contains("Daily reminder: off"));
    clickAction("Daily reminder: off");
    EXPECT_EQ(actions(), (QStringList{"Off", "08:00", "12:00", "18:00", "20:00", "Cancel"}));
    clickAction("20:00");
    EXPECT_EQ(defaults.boolValue(PrefKey::reviewReminder), true);
    EXPECT_EQ(defaults.stringValue(PrefKey::reviewReminderTime), "20:00");
    EXPECT_EQ(reminderChanges, 1);

    click(control("optionsButton"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(actions().contains("Daily reminder: 20:00"));
    clickAction("Daily reminder: 20:00");
    clickAction("Off");
    EXPECT_EQ(defaults.boolValue(PrefKey::reviewReminder), false);
    EXPECT_EQ(defaults.stringValue(PrefKey::reviewReminderTime), "20:00");  // kept for next time
    EXPECT_EQ(reminderChanges, 2);

    // Cancel changes nothing.
    click(control("optionsButton"));
    QCoreApplication::processEvents();
    // The title says off although 20:00 is still stored: the switch decides it, not the time.
    clickAction("Daily reminder: off");
    clickAction("Cancel");
    EXPECT_EQ(reminderChanges, 2);
    EXPECT_EQ(defaults.boolValue(PrefKey::reviewReminder), false);
}

}  // namespace
}  // namespace tessary::testing
