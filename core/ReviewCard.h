#pragma once

#include <cstdint>
#include <optional>

namespace tessary {

// Seconds since the Unix epoch (UTC): the review scheduler's clock.
using ReviewTime = std::int64_t;
inline constexpr ReviewTime kSecondsPerDay = 86400;

// Where a saved word stands in its reviews.
enum class ReviewPhase {
    fresh = 0,       // never rated
    learning = 1,    // rated, going through the learning steps
    review = 2,      // graduated: due again after whole days
    relearning = 3,  // forgotten in review, going through the relearning steps
};

// The scheduling state of one saved word. Stability and difficulty mean nothing while fresh.
struct ReviewCard {
    ReviewPhase phase = ReviewPhase::fresh;
    int step = 0;  // index into the learning or relearning steps
    double stability = 0;
    double difficulty = 0;
    ReviewTime due = 0;
    std::optional<ReviewTime> lastReview;
    int reps = 0;
    int lapses = 0;

    friend bool operator==(const ReviewCard&, const ReviewCard&) = default;
};

}  // namespace tessary
