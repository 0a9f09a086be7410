/*
 * Reads the review settings out of the user defaults and writes them back. The two directions
 * treat bad numbers differently: reading replaces an out-of-range value with the default, while
 * storing clamps it to the nearest limit. The reminder is one optional time to its caller but two
 * keys in the store, a flag and an "HH:MM" text.
 */
#include "core/ReviewPreferences.h"

#include <algorithm>

#include "core/PreferenceKeys.h"

namespace tessary {

namespace {

int readInRange(const UserDefaults& defaults, std::string_view key, int low, int high, int fallback) {
    const auto value = defaults.integerValue(key);
    // The range test comes before the cast, so a stored number too large for int falls back
    // instead of wrapping.
    if (!value || *value < low || *value > high) return fallback;
    return static_cast<int>(*value);
}

}  // namespace

ReviewPreferences ReviewPreferences::read(const UserDefaults& defaults) {
    ReviewPreferences prefs;
    prefs.newPerDay = readInRange(defaults, PrefKey::reviewNewPerDay, 0, kMaxNewPerDay, kDefaultNewPerDay);
    prefs.retentionPercent = readInRange(defaults, PrefKey::reviewRetention, kMinRetentionPercent, kMaxRetentionPercent,
                                         kDefaultRetentionPercent);
    prefs.reminder = defaults.boolValue(PrefKey::reviewReminder).value_or(false);
    if (const auto time = defaults.stringValue(PrefKey::reviewReminderTime))
        prefs.reminderMinutes = parseTimeOfDay(*time).value_or(kDefaultReminderMinutes);
    return prefs;
}

void ReviewPreferences::storeNewPerDay(UserDefaults& defaults, int value) {
    defaults.setInteger(PrefKey::reviewNewPerDay, std::clamp(value, 0, kMaxNewPerDay));
}

void ReviewPreferences::storeRetentionPercent(UserDefaults& defaults, int value) {
    defaults.setInteger(PrefKey::reviewRetention, std::clamp(value, kMinRetentionPercent, kMaxRetentionPercent));
}

void ReviewPreferences::storeReminder(UserDefaults& defaults, std::optional<int> minutes) {
    defaults.setBool(PrefKey::reviewReminder, minutes.has_value());
    // Turning the reminder off leaves the time key alone, so the chosen time is still there to
    // read afterwards.
    if (minutes) defaults.setString(PrefKey::reviewReminderTime, timeOfDayText(std::clamp(*minutes, 0, 24 * 60 - 1)));
}

std::optional<int> ReviewPreferences::parseTimeOfDay(std::string_view text) {
    const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // The length test must stay first: it keeps the digit checks inside the text. "07:30" gives 7
    // * 60 + 30 = 450, while "7:30" is refused.
    if (text.size() != 5 || text[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return std::nullopt;
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
    if (hours > 23 || minutes > 59) return std::nullopt;
    return hours * 60 + minutes;
}

// Expects 0 to 1439, which the caller's clamp ensures; 450 becomes "07:30".
std::string ReviewPreferences::timeOfDayText(int minutes) {
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    return {char('0' + hours / 10), char('0' + hours % 10), ':', char('0' + rest / 10), char('0' + rest % 10)};
}

}  // namespace tessary
