#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "core/ReviewScheduler.h"
#include "core/ReviewStore.h"

namespace tessary {

// A review of the saved words: which card to show now, what each rating would do to it, and
// the rating itself. Rated cards that are due come first, earliest first; then fresh cards,
// at most `newPerDay` first rated a day. Each pick is one indexed look-up in the store, so
// the number of saved words does not matter.
class ReviewSession {
public:
    struct Services {
        ReviewStore& store;
        std::function<ReviewTime()> now;
        // The start of the local day holding a time.
        std::function<ReviewTime(ReviewTime)> startOfDay;
    };

    ReviewSession(Services services, ReviewSettings settings, int newPerDay);

    // Reads the counts again and picks the card to show.
    void refresh();
    // Reads the counts only: no card is picked and no word read (the count on a button).
    void refreshCounts();

    const std::optional<ReviewEntry>& current() const { return current_; }
    // The current card's word; none when nothing is shown.
    const std::optional<Word>& currentWord() const { return word_; }
    std::size_t dueCount() const { return due_; }
    // Fresh cards that may still be started today.
    std::size_t freshCount() const { return fresh_; }
    // When the next rated card is due, when nothing is shown now.
    std::optional<ReviewTime> nextDue() const { return nextDue_; }
    // What again, hard, good and easy would give the current card: the waits in seconds.
    std::array<ReviewTime, 4> intervals() const;

    // Rates the current card and moves on; a rating that is not stored leaves the card shown,
    // unless its word is no longer saved.
    SaveOutcome rate(fsrs::Rating rating);

    const ReviewScheduler& scheduler() const { return scheduler_; }

private:
    // The end of the local day that starts at `dayStart`.
    ReviewTime dayEndOf(ReviewTime dayStart) const;
    std::uint64_t fuzzSeed(const ReviewEntry& entry) const;

    Services services_;
    ReviewScheduler scheduler_;
    int newPerDay_;
    std::optional<ReviewEntry> current_;
    std::optional<Word> word_;
    std::size_t due_ = 0;
    std::size_t fresh_ = 0;
    std::optional<ReviewTime> nextDue_;
};

}  // namespace tessary
