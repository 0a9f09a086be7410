#include "core/ReviewProgress.h"

namespace tessary {

namespace {

// A run of days longer than this is not looked for: a hundred years of reviews.
constexpr int kLongestStreak = 36500;

}  // namespace

ReviewProgress readProgress(ReviewStore& store, ReviewTime now, const std::function<ReviewTime(ReviewTime)>& startOfDay,
                            std::size_t dueToday) {
    ReviewProgress progress;
    progress.dueToday = dueToday;

    // The day before the one starting at `start`; its start, or none when the clock gives no
    // earlier one.
    auto dayBefore = [&](ReviewTime start) -> std::optional<ReviewTime> {
        const ReviewTime previous = startOfDay(start - 1);
        if (previous >= start) return std::nullopt;
        return previous;
    };

    const ReviewTime today = startOfDay(now);
    std::size_t graduated = 0;
    std::size_t recalled = 0;
    ReviewTime end = now + 1;  // today's ratings so far
    ReviewTime start = today;
    for (int day = ReviewProgress::kDays - 1; day >= 0; --day) {
        const DayRatings counts = store.ratingsBetween(start, end);
        progress.perDay[static_cast<std::size_t>(day)] = counts.ratings;
        graduated += counts.graduated;
        recalled += counts.graduatedRecalled;
        const auto previous = dayBefore(start);
        if (!previous) break;
        end = start;
        start = *previous;
    }
    progress.reviewedToday = progress.perDay.back();
    if (graduated > 0) progress.retention30 = static_cast<double>(recalled) / static_cast<double>(graduated);

    // Today counts once rated; until then the run ends yesterday.
    std::optional<ReviewTime> dayStart = today;
    ReviewTime dayEnd = now + 1;
    if (progress.reviewedToday == 0) {
        dayEnd = today;
        dayStart = dayBefore(today);
    }
    while (dayStart && progress.streak < kLongestStreak && store.anyRatingBetween(*dayStart, dayEnd)) {
        ++progress.streak;
        dayEnd = *dayStart;
        dayStart = dayBefore(*dayStart);
    }
    return progress;
}

}  // namespace tessary
