#pragma once

#include <chrono>

namespace tessary::bench {

// Milliseconds on the monotonic clock, which every process on the machine shares: a child
// prints the moment it reached a point, and its parent subtracts the moment it started it.
inline double monotonicMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace tessary::bench
