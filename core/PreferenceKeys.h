#pragma once

#include <string_view>

namespace tessary {

// Keys of the user-defaults store. No defaults are registered: each reader has its own
// fallback for an absent key or a value of another type.
namespace PrefKey {
inline constexpr std::string_view nameHide = "NAME_HIDE";    // bool
inline constexpr std::string_view pronHide = "PRON_HIDE";    // bool
inline constexpr std::string_view meanHide = "MEAN_HIDE";    // bool
inline constexpr std::string_view hideTime = "HIDE_TIME";    // integer seconds: 1, 2, 4, 8
inline constexpr std::string_view pronVoice = "PRON_VOICE";  // "UK" or "US"
inline constexpr std::string_view language = "LANGUAGE";     // "US", "VN", "JP", "KR", "CN"
// The review of saved words (see ReviewPreferences).
inline constexpr std::string_view reviewNewPerDay = "REVIEW_NEW_PER_DAY";  // integer: fresh cards a day, 0-9999
inline constexpr std::string_view reviewRetention = "REVIEW_RETENTION";    // integer percent: 70-99
inline constexpr std::string_view reviewReminder = "REVIEW_REMINDER";      // bool: a daily reminder when words are due
inline constexpr std::string_view reviewReminderTime = "REVIEW_REMINDER_TIME";  // string "HH:MM", local time
}  // namespace PrefKey

// First-run flags, read with boolForKey (false when absent) and only ever set to true.
enum class OnboardKeys { onboardCompleted, instructionCompleted };
constexpr std::string_view keyName(OnboardKeys key) {
    return key == OnboardKeys::onboardCompleted ? "onboard_completed" : "instruction_completed";
}

// How the app looks, beside the preferences above: read with boolForKey (off when absent).
namespace LookKey {
inline constexpr std::string_view highContrast = "HIGH_CONTRAST";  // bool: cards darkened for reading
}  // namespace LookKey

// The main window's size, place and maximised state, as the window system last had them.
namespace WindowKey {
inline constexpr std::string_view placement = "WINDOW_PLACEMENT";  // string: base64 of the saved geometry
}  // namespace WindowKey

// Names of notifications posted on the notification centre.
struct AppKey {
    static constexpr std::string_view didUpdateSetting = "didUpdateSetting";
    // The look's preferences changed: the screens read them again.
    static constexpr std::string_view didChangeLook = "didChangeLook";
};

}  // namespace tessary
