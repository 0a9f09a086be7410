#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/ReviewProgress.h"

namespace tessary {
namespace {

// A learner's clock one hour ahead of UTC whose day 10 is 23 hours long (the clocks go
// forward), so every later local day starts an hour earlier in UTC than a plain count of days
// would put it.
constexpr ReviewTime kEpochDay = 1'799'625'600;  // a UTC midnight
constexpr ReviewTime kHour = 3600;

ReviewTime dayStart(int day) {
    return kEpochDay - kHour + day * kSecondsPerDay - (day > 10 ? kHour : 0);
}

ReviewTime startOfDay(ReviewTime t) {
    int day = static_cast<int>((t - kEpochDay) / kSecondsPerDay) + 2;
    while (dayStart(day) > t) --day;
    return dayStart(day);
}

constexpr int kToday = 20;
const ReviewTime kNow = dayStart(kToday) + 12 * kHour;

struct Logged {
    ReviewTime at;
    int rating;
    ReviewPhase before;
};

// The log alone: the progress reads nothing else.
class LogStore final : public ReviewStore {
public:
    std::vector<Logged> log;

    DayRatings ratingsBetween(ReviewTime from, ReviewTime to) override {
        DayRatings counts;
        for (const Logged& l : log) {
            if (l.at < from || l.at >= to) continue;
            ++counts.ratings;
            if (l.before != ReviewPhase::review) continue;
            ++counts.graduated;
            if (l.rating != 1) ++counts.graduatedRecalled;
        }
        return counts;
    }
    bool anyRatingBetween(ReviewTime from, ReviewTime to) override {
        ++probes;
        return std::any_of(log.begin(), log.end(), [&](const Logged& l) { return l.at >= from && l.at < to; });
    }
    int probes = 0;

    std::optional<ReviewEntry> nextDue(ReviewTime, ReviewTime) override { return std::nullopt; }
    std::size_t dueCount(ReviewTime, ReviewTime) override { return 0; }
    std::optional<ReviewEntry> nextFresh() override { return std::nullopt; }
    std::size_t freshCount() override { return 0; }
    std::size_t introducedSince(ReviewTime) override { return 0; }
    std::optional<ReviewTime> earliestDue() override { return std::nullopt; }
    std::map<std::string, ReviewTime> dueTimes() override { return {}; }
    std::optional<Word> word(const std::optional<std::string>&) override { return std::nullopt; }
    SaveOutcome record(const ReviewEntry&, fsrs::Rating, ReviewTime, ReviewPhase) override { return {}; }
    WordStore::Durability durability() override { return WordStore::Durability::onDisk; }
};

// A rating of a graduated card at local noon of a day.
Logged goodOn(int day) {
    return {dayStart(day) + 12 * kHour, 3, ReviewPhase::review};
}

ReviewProgress progressOf(LogStore& store, ReviewTime now = kNow) {
    return readProgress(store, now, startOfDay, 7);
}

TEST(ReviewProgress, DaysInARow) {
    struct Case {
        const char* name;
        std::vector<ReviewTime> ratings;
        int streak;
    };
    const Case cases[] = {
        {"nothing rated", {}, 0},
        {"today only", {goodOn(20).at}, 1},
        {"three days to today", {goodOn(18).at, goodOn(19).at, goodOn(20).at}, 3},
        // Today is not over: until it is, the run ends yesterday.
        {"to yesterday, none yet today", {goodOn(18).at, goodOn(19).at}, 2},
        {"a gap yesterday", {goodOn(17).at, goodOn(18).at}, 0},
        {"a gap before yesterday", {goodOn(15).at, goodOn(17).at, goodOn(19).at, goodOn(20).at}, 2},
        // The last second of yesterday and the first of today are two days.
        {"either side of midnight", {dayStart(20) - 1, dayStart(20)}, 2},
        {"two ratings the same day", {dayStart(19) + 1, dayStart(20) - 2}, 1},
        // A rating at 00:30 local on day 11 is still before its UTC midnight: day 11, not 10.
        {"over the short day",
         {dayStart(9) + kHour, dayStart(10) + kHour, dayStart(11) + kHour / 2, goodOn(12).at, goodOn(13).at,
          goodOn(14).at, goodOn(15).at, goodOn(16).at, goodOn(17).at, goodOn(18).at, goodOn(19).at, goodOn(20).at},
         12},
        // Later today than now: made on another device with its clock ahead; not counted.
        {"later today only", {kNow + kHour}, 0},
    };
    for (const Case& c : cases) {
        LogStore store;
        for (ReviewTime at : c.ratings) store.log.push_back({at, 3, ReviewPhase::review});
        EXPECT_EQ(progressOf(store).streak, c.streak) << c.name;
    }
}

TEST(ReviewProgress, AYearInARowIsOneProbeADay) {
    LogStore store;
    for (int day = kToday - 399; day <= kToday; ++day) store.log.push_back(goodOn(day));
    const auto progress = progressOf(store);
    EXPECT_EQ(progress.streak, 400);
    EXPECT_EQ(store.probes, 401);  // the 400 days and the empty one before them
}

TEST(ReviewProgress, ReviewsADayForThirtyLocalDays) {
    LogStore store;
    store.log = {
        {dayStart(kToday - 30) + kHour, 3, ReviewPhase::review},  // 31 days ago: out of the chart
        {dayStart(kToday - 29), 3, ReviewPhase::review},          // first second of the oldest day
        {dayStart(11) - 1, 3, ReviewPhase::fresh},                // last second of the short day
        {dayStart(11), 3, ReviewPhase::fresh},
        {dayStart(11) + 1, 1, ReviewPhase::learning},
        {dayStart(kToday) - 1, 4, ReviewPhase::review},
        {dayStart(kToday), 2, ReviewPhase::review},
        {kNow, 3, ReviewPhase::review},
    };
    const auto progress = progressOf(store);
    std::array<std::size_t, ReviewProgress::kDays> expected{};
    expected[0] = 1;   // day -9
    expected[19] = 1;  // day 10
    expected[20] = 2;  // day 11
    expected[28] = 1;  // yesterday
    expected[29] = 2;  // today
    EXPECT_EQ(progress.perDay, expected);
    EXPECT_EQ(progress.reviewedToday, 2u);
    EXPECT_EQ(progress.dueToday, 7u);
}

TEST(ReviewProgress, RetentionCountsGraduatedCardsOnly) {
    struct Case {
        const char* name;
        std::vector<Logged> log;
        std::optional<double> retention;
    };
    const ReviewTime day = dayStart(15) + kHour;
    const Case cases[] = {
        {"nothing rated", {}, std::nullopt},
        // Ratings of new, learning and relearning cards say nothing of what was kept.
        {"none graduated",
         {{day, 1, ReviewPhase::fresh}, {day, 3, ReviewPhase::learning}, {day, 1, ReviewPhase::relearning}},
         std::nullopt},
        {"hard, good and easy are all recalled",
         {{day, 2, ReviewPhase::review}, {day, 3, ReviewPhase::review}, {day, 4, ReviewPhase::review}},
         1.0},
        {"one again of three, beside other phases",
         {{day, 3, ReviewPhase::review},
          {day, 1, ReviewPhase::review},
          {day, 4, ReviewPhase::review},
          {day, 1, ReviewPhase::relearning},
          {day, 1, ReviewPhase::fresh},
          {day, 3, ReviewPhase::learning}},
         2.0 / 3.0},
        // Out of the thirty days: only today's Again counts.
        {"older lapses are forgotten",
         {{dayStart(kToday - 30), 3, ReviewPhase::review},
          {dayStart(kToday - 40), 3, ReviewPhase::review},
          {kNow, 1, ReviewPhase::review}},
         0.0},
    };
    for (const Case& c : cases) {
        LogStore store;
        store.log = c.log;
        const auto retention = progressOf(store).retention30;
        ASSERT_EQ(retention.has_value(), c.retention.has_value()) << c.name;
        if (retention) {
            EXPECT_DOUBLE_EQ(*retention, *c.retention) << c.name;
        }
    }
}

TEST(ReviewProgress, TheDayTurnsAtLocalMidnight) {
    LogStore store;
    store.log = {goodOn(19), goodOn(20)};
    // One second before midnight today counts; one second after, today is a new empty day.
    const auto late = progressOf(store, dayStart(21) - 1);
    EXPECT_EQ(late.reviewedToday, 1u);
    EXPECT_EQ(late.streak, 2);
    const auto next = progressOf(store, dayStart(21));
    EXPECT_EQ(next.reviewedToday, 0u);
    EXPECT_EQ(next.perDay[28], 1u);
    EXPECT_EQ(next.streak, 2);  // not broken until day 21 is over
    EXPECT_EQ(progressOf(store, dayStart(22)).streak, 0);
}

}  // namespace
}  // namespace tessary
