#include "core/ReviewPreferences.h"

#include <algorithm>

#include "core/PreferenceKeys.h"

namespace tessary {

namespace {

int readInRange(const UserDefaults& defaults, std::string_view key, int low, int high, int fallback) {
    const auto value = defaults.integerValue(key);
    if (!value || *value < low || *value > high) return fallback;
    return static_cast<int>(*value);
}

}  // namespace

ReviewPreferences ReviewPreferences::read(const UserDefaults& defaults) {
    ReviewPreferences prefs;
    prefs.newPerDay = readInRange(defaults, PrefKey::reviewNewPerDay, 0, kMaxNewPerDay, kDefaultNewPerDay);
    prefs.retentionPercent = readInRange(defaults, PrefKey::reviewRetention, kMinRetentionPercent,
                                         kMaxRetentionPercent, kDefaultRetentionPercent);
    return prefs;
}

void ReviewPreferences::storeNewPerDay(UserDefaults& defaults, int value) {
    defaults.setInteger(PrefKey::reviewNewPerDay, std::clamp(value, 0, kMaxNewPerDay));
}

void ReviewPreferences::storeRetentionPercent(UserDefaults& defaults, int value) {
    defaults.setInteger(PrefKey::reviewRetention, std::clamp(value, kMinRetentionPercent, kMaxRetentionPercent));
}

}  // namespace tessary
