#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "core/ReviewStore.h"

namespace tessary {

// What the learner has done with the review: the numbers of the progress view.
struct ReviewProgress {
    static constexpr int kDays = 30;

    std::size_t dueToday = 0;
    std::size_t reviewedToday = 0;
    // Local days in a row with at least one rating, ending today, or yesterday while today has
    // none yet (a day breaks the run only once it is over).
    int streak = 0;
    // Of the ratings of graduated cards over the last kDays days, the share that was not
    // Again; none when there were none.
    std::optional<double> retention30;
    // Ratings a local day, oldest first; the last is today.
    std::array<std::size_t, kDays> perDay{};
};

// Reads the progress off the store's log: one indexed count a day for the last kDays days
// and one indexed probe a day for the run of days. `startOfDay` gives the start of the local
// day holding a time, so days follow the learner's clock across time changes.
ReviewProgress readProgress(ReviewStore& store, ReviewTime now, const std::function<ReviewTime(ReviewTime)>& startOfDay,
                            std::size_t dueToday);

}  // namespace tessary
