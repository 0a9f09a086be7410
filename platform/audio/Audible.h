#pragma once

#include <cstdint>

namespace tessary {

// Where sound begins: the first sample at or above 1% of full scale. A word starts there, less a
// short lead-in that keeps its onset whole, so that the quiet an engine or an encoder puts
// before it is not waited through.
inline constexpr std::int16_t kAudibleLevel = 328;
inline constexpr int kLeadInMs = 5;

}  // namespace tessary
