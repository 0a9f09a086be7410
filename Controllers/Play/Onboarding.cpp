/*
 * Maps a screen height in pixels to a phone class, and that class to a readable name.
 */
#include "Controllers/Play/Onboarding.h"

namespace tessary {

// Heights must match exactly: 1136 gives the iPhone 5 class, while 1135 or 1137 gives unknown, so
// one pixel of window height can change the class.
ScreenType screenTypeForNativeHeight(int pixels) {
    switch (pixels) {
        case 960:
            return ScreenType::iPhones_4_4S;
        case 1136:
            return ScreenType::iPhones_5_5s_5c_SE;
        case 1334:
            return ScreenType::iPhones_6_6s_7_8;
        case 1920:
        case 2208:
            return ScreenType::iPhones_6Plus_6sPlus_7Plus_8Plus;
        case 2436:
            return ScreenType::iPhones_X_XS;
        case 1792:
            return ScreenType::iPhone_XR;
        case 2688:
            return ScreenType::iPhone_XSMax;
        default:
            return ScreenType::unknown;
    }
}

// The iPhone 5 text is more than a label: FirstRun::sheetFonts() compares against it to choose the
// smaller fonts, so both places must change together.
QString description(ScreenType type) {
    switch (type) {
        case ScreenType::iPhones_4_4S:
            return "iPhone 4 or iPhone 4S";
        case ScreenType::iPhones_5_5s_5c_SE:
            return "iPhone 5, iPhone 5s, iPhone 5c or iPhone SE";
        case ScreenType::iPhones_6_6s_7_8:
            return "iPhone 6, iPhone 6S, iPhone 7 or iPhone 8";
        case ScreenType::iPhones_6Plus_6sPlus_7Plus_8Plus:
            return "iPhone 6 Plus, iPhone 6S Plus, iPhone 7 Plus or iPhone 8 Plus";
        case ScreenType::iPhones_X_XS:
            return "iPhone X or iPhone XS";
        case ScreenType::iPhone_XR:
            return "iPhone XR";
        case ScreenType::iPhone_XSMax:
            return "iPhone XS Max";
        case ScreenType::unknown:
            break;
    }
    return "unknown";
}

}  // namespace tessary
