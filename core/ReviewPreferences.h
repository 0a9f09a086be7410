#pragma once

#include "core/UserDefaults.h"

namespace tessary {

// The learner's review settings, each under a key of its own (PrefKey::reviewNewPerDay,
// PrefKey::reviewRetention). An absent key, a value of another type or one out of range reads
// as the default.
struct ReviewPreferences {
    static constexpr int kDefaultNewPerDay = 20;
    static constexpr int kMaxNewPerDay = 9999;
    static constexpr int kDefaultRetentionPercent = 90;
    static constexpr int kMinRetentionPercent = 70;
    static constexpr int kMaxRetentionPercent = 99;

    int newPerDay = kDefaultNewPerDay;
    int retentionPercent = kDefaultRetentionPercent;

    double desiredRetention() const { return retentionPercent / 100.0; }

    static ReviewPreferences read(const UserDefaults& defaults);
    static void storeNewPerDay(UserDefaults& defaults, int value);
    static void storeRetentionPercent(UserDefaults& defaults, int value);
};

}  // namespace tessary
