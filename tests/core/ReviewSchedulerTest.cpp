#include <gtest/gtest.h>

#include <set>

#include "core/IntervalText.h"
#include "core/ReviewPreferences.h"
#include "core/ReviewScheduler.h"
#include "core/PreferenceKeys.h"

namespace tessary {
namespace {

using fsrs::Rating;

constexpr ReviewTime kNow = 1'800'000'000;
constexpr ReviewTime kMinute = 60;
constexpr ReviewTime kDay = kSecondsPerDay;

ReviewCard rated(ReviewPhase phase, int step, double stability, double difficulty, ReviewTime sinceLast) {
    ReviewCard card;
    card.phase = phase;
    card.step = step;
    card.stability = stability;
    card.difficulty = difficulty;
    card.lastReview = kNow - sinceLast;
    card.due = kNow;
    card.reps = 3;
    return card;
}

// Every expected figure below was worked out from the FSRS-5 equations with the default
// weights, by hand (a calculator), not by this code:
//   S0(G) = w[G-1];  D0(G) = w4 - e^(w5 (G-1)) + 1
//   R(t,S) = (1 + 19/81 t/S)^-0.5;  I = S (at retention 0.9)
//   D' = w7 D0(4) + (1-w7) (D - w6 (G-3) (10-D)/9)
//   S'r = S (1 + e^w8 (11-D) S^-w9 (e^(w10 (1-R)) - 1) [w15 hard] [w16 easy])
//   S'f = min(w11 D^-w12 ((S+1)^w13 - 1) e^(w14 (1-R)), S / e^(w17 w18))
//   S'same-day = S e^(w17 (G-3+w18))
struct Case {
    const char* name;
    ReviewCard before;
    Rating rating;
    double retention;
    int maxDays;
    ReviewPhase phase;
    int step;
    double stability;
    double difficulty;
    ReviewTime wait;
    int lapses;
};

const ReviewCard kFresh{};
const ReviewCard kLearnt = rated(ReviewPhase::learning, 1, 3.173, 5.282434422319005, 10 * kMinute);
const ReviewCard kTenDays = rated(ReviewPhase::review, 0, 10, 5, 10 * kDay);  // R = 0.9 exactly
const ReviewCard kLapsed = rated(ReviewPhase::relearning, 0, 2.107696257677866, 6.607035107311108, 10 * kMinute);
const ReviewCard kOld = rated(ReviewPhase::review, 0, 300, 3, 400 * kDay);  // R = 0.87278605

const Case kCases[] = {
    // First ratings of a new card: the learning steps (1m, 10m), or straight to review on easy.
    {"first again", kFresh, Rating::again, 0.9, 36500, ReviewPhase::learning, 0, 0.40255, 7.1949, kMinute, 0},
    {"first hard", kFresh, Rating::hard, 0.9, 36500, ReviewPhase::learning, 0, 1.18385, 6.488305268, 330, 0},
    {"first good", kFresh, Rating::good, 0.9, 36500, ReviewPhase::learning, 1, 3.173, 5.282434422, 10 * kMinute, 0},
    {"first easy", kFresh, Rating::easy, 0.9, 36500, ReviewPhase::review, 0, 15.69105, 3.224501589, 16 * kDay, 0},
    {"first easy at 80%", kFresh, Rating::easy, 0.8, 36500, ReviewPhase::review, 0, 15.69105, 3.224501589, 38 * kDay,
     0},
    {"first easy at 95%", kFresh, Rating::easy, 0.95, 36500, ReviewPhase::review, 0, 15.69105, 3.224501589, 7 * kDay,
     0},
    // Good at the last learning step, the same day: short-term stability, then graduation.
    {"good same day", kLearnt, Rating::good, 0.9, 36500, ReviewPhase::review, 0, 4.466858064, 5.272967931, 4 * kDay, 0},
    // A review ten days on, when recall is at 90%.
    {"lapse", kTenDays, Rating::again, 0.9, 36500, ReviewPhase::relearning, 0, 2.107696258, 6.607035107, 10 * kMinute,
     1},
    {"recall hard", kTenDays, Rating::hard, 0.9, 36500, ReviewPhase::review, 0, 15.313912114, 5.799433907, 15 * kDay,
     0},
    {"recall good", kTenDays, Rating::good, 0.9, 36500, ReviewPhase::review, 0, 32.954263992, 4.991832707, 33 * kDay,
     0},
    {"recall easy", kTenDays, Rating::easy, 0.9, 36500, ReviewPhase::review, 0, 78.628658485, 4.184231507, 79 * kDay,
     0},
    // Relearnt ten minutes after the lapse.
    {"relearnt", kLapsed, Rating::good, 0.9, 36500, ReviewPhase::review, 0, 2.967154121, 6.591475453, 3 * kDay, 0},
    {"relearning hard", kLapsed, Rating::hard, 0.9, 36500, ReviewPhase::relearning, 0, 1.770130522, 7.139507957,
     15 * kMinute, 0},
    // Long intervals, and the cap on them.
    {"long good", kOld, Rating::good, 0.9, 36500, ReviewPhase::review, 0, 1089.813695229, 3.001032707, 1090 * kDay, 0},
    {"long good capped", kOld, Rating::good, 0.9, 365, ReviewPhase::review, 0, 1089.813695229, 3.001032707, 365 * kDay,
     0},
    {"long lapse", kOld, Rating::again, 0.9, 36500, ReviewPhase::relearning, 0, 10.133557931, 5.262316067, 10 * kMinute,
     1},
};

TEST(ReviewScheduler, RatesAsTheEquationsSay) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ReviewSettings settings;
        settings.desiredRetention = c.retention;
        settings.maximumIntervalDays = c.maxDays;
        const ReviewScheduler scheduler(settings);
        const ReviewCard after = scheduler.rate(c.before, c.rating, kNow);
        EXPECT_EQ(after.phase, c.phase);
        EXPECT_EQ(after.step, c.step);
        EXPECT_NEAR(after.stability, c.stability, 1e-6);
        EXPECT_NEAR(after.difficulty, c.difficulty, 1e-6);
        EXPECT_EQ(after.due - kNow, c.wait);
        EXPECT_EQ(after.lapses, c.before.lapses + c.lapses);
        EXPECT_EQ(after.reps, c.before.reps + 1);
        EXPECT_EQ(after.lastReview, kNow);
    }
}

TEST(ReviewScheduler, IntervalsPreviewEachRating) {
    const ReviewScheduler scheduler;
    const auto fresh = scheduler.intervals(kFresh, kNow);
    EXPECT_EQ(fresh, (std::array<ReviewTime, 4>{kMinute, 330, 10 * kMinute, 16 * kDay}));
    const auto tenDays = scheduler.intervals(kTenDays, kNow);
    EXPECT_EQ(tenDays, (std::array<ReviewTime, 4>{10 * kMinute, 15 * kDay, 33 * kDay, 79 * kDay}));
    std::vector<std::string> shown;
    for (const auto wait : tenDays) shown.push_back(intervalText(wait));
    EXPECT_EQ(shown, (std::vector<std::string>{"10m", "15d", "1.1mo", "2.6mo"}));
}

TEST(ReviewScheduler, RetrievabilityFollowsTheForgettingCurve) {
    const ReviewScheduler scheduler;
    EXPECT_FALSE(scheduler.retrievability(kFresh, kNow));
    EXPECT_NEAR(*scheduler.retrievability(kTenDays, kNow), 0.9, 1e-12);
    EXPECT_NEAR(*scheduler.retrievability(kOld, kNow), 0.8727860482, 1e-9);
    // Whole days count: half a day after a review recall is still certain.
    EXPECT_DOUBLE_EQ(*scheduler.retrievability(rated(ReviewPhase::review, 0, 3, 5, kDay / 2), kNow), 1.0);
}

TEST(ReviewScheduler, FuzzOffIsExactAndFuzzOnStaysNearAndRepeats) {
    ReviewSettings fuzzy;
    fuzzy.fuzz = true;
    const ReviewScheduler plain, spread(fuzzy);
    std::set<ReviewTime> seen;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        EXPECT_EQ(plain.rate(kTenDays, Rating::good, kNow, seed).due - kNow, 33 * kDay);
        const ReviewTime wait = spread.rate(kTenDays, Rating::good, kNow, seed).due - kNow;
        // 33 days: delta = 1 + 0.15 * 4.5 + 0.1 * 13 + 0.05 * 13 = 3.625, so 29 to 37 days.
        EXPECT_GE(wait, 29 * kDay);
        EXPECT_LE(wait, 37 * kDay);
        EXPECT_EQ(wait, spread.rate(kTenDays, Rating::good, kNow, seed).due - kNow);
        seen.insert(wait);
    }
    EXPECT_GT(seen.size(), 5u);
    // Minutes of the learning steps are never spread.
    EXPECT_EQ(spread.rate(kFresh, Rating::good, kNow, 7).due - kNow, 10 * kMinute);
}

TEST(ReviewScheduler, AWholeRunOfRatingsStaysInBounds) {
    const ReviewScheduler scheduler;
    ReviewCard card;
    ReviewTime now = kNow;
    const Rating pattern[] = {Rating::good, Rating::again, Rating::easy, Rating::hard, Rating::good};
    for (int i = 0; i < 200; ++i) {
        card = scheduler.rate(card, pattern[i % 5], now);
        EXPECT_GE(card.difficulty, 1.0);
        EXPECT_LE(card.difficulty, 10.0);
        EXPECT_GE(card.stability, fsrs::kMinStability);
        EXPECT_GT(card.due, now);
        EXPECT_LE(card.due - now, 36500 * kDay);
        now = card.due;
    }
}

TEST(IntervalText, ShowsTheLargestUnitThatFits) {
    const std::pair<ReviewTime, const char*> cases[] = {
        {0, "1m"},          {59, "1m"},           {60, "1m"},           {330, "6m"},
        {600, "10m"},       {3599, "1h"},         {5 * 3600, "5h"},     {kDay, "1d"},
        {3 * kDay, "3d"},   {29 * kDay, "29d"},   {45 * kDay, "1.5mo"}, {300 * kDay, "10mo"},
        {365 * kDay, "1y"}, {800 * kDay, "2.2y"}, {-5, "1m"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(intervalText(seconds), text) << seconds;
}

TEST(ReviewPreferences, ReadTheirOwnKeysWithDefaults) {
    InMemoryUserDefaults defaults;
    auto prefs = ReviewPreferences::read(defaults);
    EXPECT_EQ(prefs.newPerDay, 20);
    EXPECT_EQ(prefs.retentionPercent, 90);
    EXPECT_DOUBLE_EQ(prefs.desiredRetention(), 0.9);

    ReviewPreferences::storeNewPerDay(defaults, 5);
    ReviewPreferences::storeRetentionPercent(defaults, 85);
    prefs = ReviewPreferences::read(defaults);
    EXPECT_EQ(prefs.newPerDay, 5);
    EXPECT_EQ(prefs.retentionPercent, 85);
    EXPECT_EQ(defaults.integerValue("REVIEW_NEW_PER_DAY"), 5);
    EXPECT_EQ(defaults.integerValue("REVIEW_RETENTION"), 85);

    // Another type or a value out of range reads as the default; the other keys are untouched.
    defaults.setString(PrefKey::reviewNewPerDay, "many");
    defaults.setInteger(PrefKey::reviewRetention, 100);
    prefs = ReviewPreferences::read(defaults);
    EXPECT_EQ(prefs.newPerDay, 20);
    EXPECT_EQ(prefs.retentionPercent, 90);
    EXPECT_EQ(defaults.values().size(), 2u);
}

TEST(ReviewPreferences, TheReminderIsOffUntilTurnedOnAtATimeOfItsOwn) {
    InMemoryUserDefaults defaults;
    auto prefs = ReviewPreferences::read(defaults);
    EXPECT_FALSE(prefs.reminder);
    EXPECT_EQ(prefs.reminderMinutes, 19 * 60);

    ReviewPreferences::storeReminder(defaults, 7 * 60 + 5);
    prefs = ReviewPreferences::read(defaults);
    EXPECT_TRUE(prefs.reminder);
    EXPECT_EQ(prefs.reminderMinutes, 7 * 60 + 5);
    EXPECT_EQ(defaults.boolValue("REVIEW_REMINDER"), true);
    EXPECT_EQ(defaults.stringValue("REVIEW_REMINDER_TIME"), "07:05");

    // Off keeps the time for the next time it is turned on.
    ReviewPreferences::storeReminder(defaults, std::nullopt);
    prefs = ReviewPreferences::read(defaults);
    EXPECT_FALSE(prefs.reminder);
    EXPECT_EQ(prefs.reminderMinutes, 7 * 60 + 5);

    // A time that is not "HH:MM" reads as the default time; a flag of another type as off.
    defaults.setString(PrefKey::reviewReminderTime, "7:05");
    defaults.setInteger(PrefKey::reviewReminder, 1);
    prefs = ReviewPreferences::read(defaults);
    EXPECT_FALSE(prefs.reminder);
    EXPECT_EQ(prefs.reminderMinutes, 19 * 60);
}

TEST(ReviewPreferences, TimesOfDayAreTwoDigitsEachWithinTheDay) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"00:00", 0},
        {"23:59", 1439},
        {"09:30", 570},
        {"24:00", std::nullopt},
        {"12:60", std::nullopt},
        {"7:30", std::nullopt},
        {"07:3", std::nullopt},
        {"07-30", std::nullopt},
        {"", std::nullopt},
        {"ab:cd", std::nullopt},
        {"07:30 ", std::nullopt},
        {"+7:30", std::nullopt},
    };
    for (const auto& [text, minutes] : cases) EXPECT_EQ(ReviewPreferences::parseTimeOfDay(text), minutes) << text;
    for (const int minutes : {0, 5, 61, 570, 1439})
        EXPECT_EQ(ReviewPreferences::parseTimeOfDay(ReviewPreferences::timeOfDayText(minutes)), minutes);
}

}  // namespace
}  // namespace tessary
