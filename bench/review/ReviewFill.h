#pragma once

#include <cstddef>
#include <filesystem>

#include "core/ReviewCard.h"

namespace tessary::bench {

// Gives every saved word of the store file a year of ratings, as a learner who reviews every
// day would have: each word rated about `ratingsPerWord` times over the 365 days before `now`,
// now in review with its next date in the coming weeks, about `dueToday` of them before the
// end of today. Written straight through SQLite in one transaction; the store must be closed.
void fillYearOfRatings(const std::filesystem::path& file, ReviewTime now, std::size_t ratingsPerWord,
                       std::size_t dueToday);

}  // namespace tessary::bench
