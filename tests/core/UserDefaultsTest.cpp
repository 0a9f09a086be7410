/*
 * Writes values of several types into an in-memory store and reads them back two ways: typed
 * getters, which answer only when the stored type matches, and `boolForKey`, which converts. A
 * last test pins the text of the keys.
 */
#include <gtest/gtest.h>

#include "core/PreferenceKeys.h"
#include "core/UserDefaults.h"

namespace tessary {
namespace {

TEST(UserDefaults, TypedReadsAnswerOnlyForTheirType) {
    InMemoryUserDefaults d;
    d.setBool(PrefKey::nameHide, true);
    d.setInteger(PrefKey::hideTime, 2);
    d.setString(PrefKey::pronVoice, "US");
    // Digits in a string stay a string: `integerValue` answers nullopt for "2" rather than parsing
    // it.
    d.setString("TEXT_TWO", "2");

    EXPECT_EQ(d.boolValue(PrefKey::nameHide), true);
    EXPECT_EQ(d.integerValue(PrefKey::nameHide), std::nullopt);
    EXPECT_EQ(d.integerValue(PrefKey::hideTime), 2);
    EXPECT_EQ(d.stringValue(PrefKey::hideTime), std::nullopt);
    EXPECT_EQ(d.boolValue(PrefKey::hideTime), std::nullopt);
    EXPECT_EQ(d.stringValue(PrefKey::pronVoice), "US");
    EXPECT_EQ(d.integerValue("TEXT_TWO"), std::nullopt);
    EXPECT_EQ(d.stringValue(PrefKey::language), std::nullopt);

    d.setString(PrefKey::hideTime, "4");  // a write replaces the type too
    EXPECT_EQ(d.integerValue(PrefKey::hideTime), std::nullopt);
    EXPECT_EQ(d.stringValue(PrefKey::hideTime), "4");
}

TEST(UserDefaults, BoolForKeyReadsLikeThePlatform) {
    InMemoryUserDefaults d;
    // A key that was never set reads as false, not as an absent value.
    EXPECT_FALSE(d.boolForKey(keyName(OnboardKeys::onboardCompleted)));
    struct Case {
        DefaultsValue value;
        bool expected;
    };
    // Numbers are true unless zero, so -3 counts as true. Text may have leading spaces, a sign and
    // zeros before the digit that decides: "  +007" gets to 7 and is true, while "-0" finds only
    // zero and is false.
    const Case cases[] = {
        {true, true},
        {false, false},
        {std::int64_t{1}, true},
        {std::int64_t{0}, false},
        {std::int64_t{-3}, true},
        {std::string("YES"), true},
        {std::string("true"), true},
        {std::string("  +007"), true},
        {std::string("no"), false},
        {std::string("0"), false},
        {std::string(""), false},
        {std::string("-0"), false},
    };
    for (const auto& c : cases) {
        d.setValue("K", c.value);
        EXPECT_EQ(d.boolForKey("K"), c.expected) << c.value.index();
    }
}

// Entries are found by exact text, so changing one of these strings would leave values saved under
// the old one unread.
TEST(PreferenceKeys, ExactStrings) {
    EXPECT_EQ(PrefKey::nameHide, "NAME_HIDE");
    EXPECT_EQ(PrefKey::pronHide, "PRON_HIDE");
    EXPECT_EQ(PrefKey::meanHide, "MEAN_HIDE");
    EXPECT_EQ(PrefKey::hideTime, "HIDE_TIME");
    EXPECT_EQ(PrefKey::pronVoice, "PRON_VOICE");
    EXPECT_EQ(PrefKey::language, "LANGUAGE");
    EXPECT_EQ(keyName(OnboardKeys::onboardCompleted), "onboard_completed");
    EXPECT_EQ(keyName(OnboardKeys::instructionCompleted), "instruction_completed");
    EXPECT_EQ(AppKey::didUpdateSetting, "didUpdateSetting");
}

}  // namespace
}  // namespace tessary
