#pragma once

#include <string>

#include "core/ReviewCard.h"

namespace tessary {

// A wait as a rating button shows it: "1m", "10m", "5h", "3d", "1.5mo", "2.1y". Minutes
// below an hour (at least 1), hours below a day, days below a month, then months of 30 days
// below a year of 365, with one decimal where it is not zero.
std::string intervalText(ReviewTime seconds);

}  // namespace tessary
