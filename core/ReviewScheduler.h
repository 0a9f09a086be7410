#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Fsrs.h"
#include "core/ReviewCard.h"

namespace tessary {

// How cards are scheduled.
//
// Learning steps follow what Anki's users know: a new card is shown again after 1 minute
// (again), 6 minutes (hard, halfway to the next step) or 10 minutes (good), and leaves the
// steps on good at the last step or on easy at once. A card forgotten in review comes back
// after 10 minutes (15 for hard), then graduates again. Intervals in whole days come from
// FSRS: the days until recall is expected to fall to the desired retention, rounded, at
// least 1 day, at most maximumIntervalDays.
struct ReviewSettings {
    double desiredRetention = 0.9;
    int maximumIntervalDays = 36500;
    std::vector<int> learningStepsSeconds = {60, 600};
    std::vector<int> relearningStepsSeconds = {600};
    // Spreads intervals of 3 days and more a little, so cards saved together drift apart.
    // Off: the same ratings always give the same dates.
    bool fuzz = false;
    std::array<double, 19> weights = fsrs::kDefaultWeights;
};

// Turns a rating of a card into its next state. Deterministic: with fuzz on, the spread comes
// from `fuzzSeed` (the caller makes it from the word and its review count).
class ReviewScheduler {
public:
    explicit ReviewScheduler(ReviewSettings settings = {});

    const ReviewSettings& settings() const { return settings_; }

    ReviewCard rate(const ReviewCard& card, fsrs::Rating rating, ReviewTime now, std::uint64_t fuzzSeed = 0) const;
    // Seconds from `now` until the card would be due after each rating, again to easy.
    std::array<ReviewTime, 4> intervals(const ReviewCard& card, ReviewTime now, std::uint64_t fuzzSeed = 0) const;
    // The recall probability of a rated card at `now`; none for a fresh card.
    std::optional<double> retrievability(const ReviewCard& card, ReviewTime now) const;

    // The FSRS interval for `stability`, rounded and clamped, before any fuzz.
    int intervalDays(double stability) const;

private:
    void updateMemory(ReviewCard& card, fsrs::Rating rating, ReviewTime now) const;
    void graduate(ReviewCard& card, ReviewTime now, std::uint64_t fuzzSeed) const;
    void stepThrough(ReviewCard& card, const std::vector<int>& steps, fsrs::Rating rating, ReviewTime now,
                     std::uint64_t fuzzSeed) const;
    int fuzzed(int days, std::uint64_t seed) const;

    ReviewSettings settings_;
    fsrs::Model model_;
};

}  // namespace tessary
