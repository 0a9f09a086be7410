/*
 * Picks a unit by size and rounds to it, changing unit where rounding would fill the smaller one:
 * 3569 seconds gives 59m, 3570 gives 1h.
 */
#include "core/IntervalText.h"

#include <algorithm>
#include <cmath>

namespace tessary {

namespace {

std::string withOneDecimal(double value, const char* unit) {
    // Rounding to tenths first lets 1.96 carry to 20 tenths, shown as 2 without a decimal.
    const long tenths = std::lround(value * 10.0);
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
    return text + unit;
}

std::string whole(double value, const char* unit) {
    return std::to_string(std::max(1L, std::lround(value))) + unit;
}

}  // namespace

std::string intervalText(ReviewTime seconds) {
    const double s = static_cast<double>(std::max<ReviewTime>(seconds, 0));
    if (s < 3600 - 30) return whole(s / 60.0, "m");
    if (s < kSecondsPerDay - 1800) return whole(s / 3600.0, "h");
    const double days = s / kSecondsPerDay;
    if (days < 30 - 0.5) return whole(days, "d");
    if (days < 365 - 15) return withOneDecimal(days / 30.0, "mo");
    return withOneDecimal(days / 365.0, "y");
}

}  // namespace tessary
