#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/UserDefaults.h"

namespace tessary {

// The learner's review settings, each under a key of its own (PrefKey::reviewNewPerDay,
// PrefKey::reviewRetention, PrefKey::reviewReminder, PrefKey::reviewReminderTime). An absent
// key, a value of another type or one out of range reads as the default.
struct ReviewPreferences {
    static constexpr int kDefaultNewPerDay = 20;
    static constexpr int kMaxNewPerDay = 9999;
    static constexpr int kDefaultRetentionPercent = 90;
    static constexpr int kMinRetentionPercent = 70;
    static constexpr int kMaxRetentionPercent = 99;

    static constexpr int kDefaultReminderMinutes = 19 * 60;

    int newPerDay = kDefaultNewPerDay;
    int retentionPercent = kDefaultRetentionPercent;
    // The daily reminder when words are due: off unless turned on; its local time of day in
    // minutes after midnight.
    bool reminder = false;
    int reminderMinutes = kDefaultReminderMinutes;

    double desiredRetention() const { return retentionPercent / 100.0; }

    static ReviewPreferences read(const UserDefaults& defaults);
    static void storeNewPerDay(UserDefaults& defaults, int value);
    static void storeRetentionPercent(UserDefaults& defaults, int value);
    // Turns the reminder off, or on at a time of day (minutes after midnight, 0-1439).
    static void storeReminder(UserDefaults& defaults, std::optional<int> minutes);

    // "HH:MM" (two digits each, 00:00 to 23:59) as minutes after midnight; none for anything else.
    static std::optional<int> parseTimeOfDay(std::string_view text);
    static std::string timeOfDayText(int minutes);
};

}  // namespace tessary
