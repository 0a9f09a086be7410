/*
 * Turns a rating into a card's next state: the memory values are updated first, then the phase
 * decides whether the card takes a short step or graduates to an interval of whole days.
 * Graduation reads the stability just computed, so that order matters. Nothing is kept between
 * calls but the settings and the model, and cards are copied rather than changed in place, so a
 * rating can be tried out without effect.
 */
#include "core/ReviewScheduler.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessary {

using fsrs::Rating;

namespace {

// Whole days between two times, as FSRS counts elapsed time.
ReviewTime elapsedDays(ReviewTime from, ReviewTime to) {
    // Counts full 24-hour spans, not calendar days: 47 hours is 1. A clock set back gives 0 rather
    // than a negative count.
    return std::max<ReviewTime>(0, (to - from) / kSecondsPerDay);
}

// A number in [0, 1) from a seed (SplitMix64).
double unitFromSeed(std::uint64_t seed) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 53 bits, which a double holds exactly, so the result never rounds up to 1.
    return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);
}

}  // namespace

// The argument is moved from, so the model takes its weights from settings_, which must stay
// declared before model_.
ReviewScheduler::ReviewScheduler(ReviewSettings settings) : settings_(std::move(settings)), model_(settings_.weights) {
    settings_.desiredRetention = std::clamp(settings_.desiredRetention, 0.7, 0.99);
    settings_.maximumIntervalDays = std::max(settings_.maximumIntervalDays, 1);
}

int ReviewScheduler::intervalDays(double stability) const {
    // Clamped while still a double, so a huge interval cannot overflow the cast to int.
    const double days = std::round(fsrs::Model::intervalDays(stability, settings_.desiredRetention));
    return static_cast<int>(std::clamp(days, 1.0, static_cast<double>(settings_.maximumIntervalDays)));
}

int ReviewScheduler::fuzzed(int days, std::uint64_t seed) const {
    if (!settings_.fuzz || days < 3) return days;
    // The spread grows with the interval: 15% of the days from 2.5 to 7, 10% to 20, 5% beyond.
    struct Range {
        double start, end, factor;
    };
    constexpr Range ranges[] = {{2.5, 7.0, 0.15}, {7.0, 20.0, 0.1}, {20.0, 1e12, 0.05}};
    // For 10 days, delta is 1 + 0.15 * 4.5 + 0.1 * 3 = 1.975, so the pick falls between 8 and 12
    // days.
    double delta = 1.0;
    for (const auto& r : ranges) delta += r.factor * std::max(std::min<double>(days, r.end) - r.start, 0.0);
    const int maxDays = std::min(static_cast<int>(std::round(days + delta)), settings_.maximumIntervalDays);
    // Capping the lower end at maxDays keeps the range from turning negative when the maximum
    // interval is small.
    const int minDays = std::min(std::max(2, static_cast<int>(std::round(days - delta))), maxDays);
    const int picked = minDays + static_cast<int>(unitFromSeed(seed) * (maxDays - minDays + 1));
    return std::min(picked, maxDays);
}

std::optional<double> ReviewScheduler::retrievability(const ReviewCard& card, ReviewTime now) const {
    if (card.phase == ReviewPhase::fresh || !card.lastReview) return std::nullopt;
    return fsrs::Model::retrievability(static_cast<double>(elapsedDays(*card.lastReview, now)), card.stability);
}

// Needs the phase and lastReview from before this rating, so it must run before either is changed.
void ReviewScheduler::updateMemory(ReviewCard& card, Rating rating, ReviewTime now) const {
    if (card.phase == ReviewPhase::fresh) {
        card.stability = model_.initialStability(rating);
        card.difficulty = model_.initialDifficulty(rating);
        return;
    }
    const ReviewTime days = card.lastReview ? elapsedDays(*card.lastReview, now) : 0;
    if (days < 1) {
        // A review on the day of the last one: the short-term model covers every rating.
        card.stability = model_.shortTermStability(card.stability, rating);
    } else {
        const double r = fsrs::Model::retrievability(static_cast<double>(days), card.stability);
        card.stability = rating == Rating::again ? model_.forgetStability(card.difficulty, card.stability, r)
                                                 : model_.recallStability(card.difficulty, card.stability, r, rating);
    }
    // Difficulty changes last because the stability formulas above take its old value.
    card.difficulty = model_.nextDifficulty(card.difficulty, rating);
}

void ReviewScheduler::graduate(ReviewCard& card, ReviewTime now, std::uint64_t fuzzSeed) const {
    card.phase = ReviewPhase::review;
    card.step = 0;
    card.due = now + static_cast<ReviewTime>(fuzzed(intervalDays(card.stability), fuzzSeed)) * kSecondsPerDay;
}

void ReviewScheduler::stepThrough(ReviewCard& card, const std::vector<int>& steps, Rating rating, ReviewTime now,
                                  std::uint64_t fuzzSeed) const {
    const auto last = static_cast<int>(steps.size()) - 1;
    // A stored step can lie beyond a list that has since been shortened; clamping keeps the
    // indexing below in bounds.
    card.step = std::clamp(card.step, 0, std::max(last, 0));
    if (steps.empty() || rating == Rating::easy || (rating == Rating::good && card.step >= last)) {
        graduate(card, now, fuzzSeed);
        return;
    }
    switch (rating) {
        case Rating::again:
            card.step = 0;
            card.due = now + steps.front();
            return;
        // The step itself does not move. With steps of 60 and 600 seconds, hard waits 330 at the
        // first; with a lone 600, it waits 900.
        case Rating::hard: {
            // Halfway to the next step; one and a half times the only one.
            const ReviewTime wait =
                card.step < last ? (steps[card.step] + steps[card.step + 1]) / 2 : steps[card.step] * 3 / 2;
            card.due = now + wait;
            return;
        }
        // Only good before the last step gets here, so the next index exists.
        default:
            ++card.step;
            card.due = now + steps[card.step];
            return;
    }
}

ReviewCard ReviewScheduler::rate(const ReviewCard& card, Rating rating, ReviewTime now, std::uint64_t fuzzSeed) const {
    ReviewCard next = card;
    updateMemory(next, rating, now);
    switch (card.phase) {
        case ReviewPhase::fresh:
            next.phase = ReviewPhase::learning;
            next.step = 0;
            // A new card's first rating already counts as a step: with steps of 60 and 600, good
            // moves it to the second and waits 600 seconds.
            [[fallthrough]];
        case ReviewPhase::learning:
            stepThrough(next, settings_.learningStepsSeconds, rating, now, fuzzSeed);
            break;
        case ReviewPhase::relearning:
            stepThrough(next, settings_.relearningStepsSeconds, rating, now, fuzzSeed);
            break;
        case ReviewPhase::review:
            if (rating == Rating::again) {
                ++next.lapses;
                next.phase = ReviewPhase::relearning;
                next.step = 0;
                // Without relearning steps the card returns to review at once, with the lapse
                // counted and its interval taken from the lowered stability.
                if (settings_.relearningStepsSeconds.empty())
                    graduate(next, now, fuzzSeed);
                else
                    next.due = now + settings_.relearningStepsSeconds.front();
            } else {
                graduate(next, now, fuzzSeed);
            }
            break;
    }
    next.lastReview = now;
    ++next.reps;
    return next;
}

std::array<ReviewTime, 4> ReviewScheduler::intervals(const ReviewCard& card, ReviewTime now,
                                                     std::uint64_t fuzzSeed) const {
    std::array<ReviewTime, 4> waits{};
    // Runs the real rating for each button, so the waits match what rate gives for the same time
    // and seed.
    for (int g = 1; g <= 4; ++g) waits[g - 1] = rate(card, static_cast<Rating>(g), now, fuzzSeed).due - now;
    return waits;
}

}  // namespace tessary
