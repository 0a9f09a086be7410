#pragma once

#include <QString>

#include "core/PreferenceKeys.h"
#include "core/UserDefaults.h"

namespace tessary {

// The first-run flags, read and written through the user-defaults store the app runs on.
struct OnboardState {
    UserDefaults& userDefaults;

    bool isSet(OnboardKeys key) const { return userDefaults.boolForKey(keyName(key)); }
    void set(OnboardKeys key) { userDefaults.setBool(keyName(key), true); }
};

// The phone a screen height stands for, in pixels of the native display (for the desktop, the
// player window's height times its pixel ratio). Small phones get smaller sheet fonts.
enum class ScreenType {
    iPhones_4_4S,
    iPhones_5_5s_5c_SE,
    iPhones_6_6s_7_8,
    iPhones_6Plus_6sPlus_7Plus_8Plus,
    iPhones_X_XS,
    iPhone_XR,
    iPhone_XSMax,
    unknown,
};

ScreenType screenTypeForNativeHeight(int pixels);
QString description(ScreenType type);

}  // namespace tessary
