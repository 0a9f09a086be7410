#pragma once

#include <optional>
#include <string>

namespace tessary {

// The speech language for a voice code: "UK" speaks British English in its Received
// Pronunciation ("en-gb-x-rp"), "US" American English ("en-us"); any other code, or none,
// leaves it to espeak-ng's default voice ("en"). SpeechVoices picks the engine for each.
std::string speechLanguageFor(const std::optional<std::string>& code);

inline constexpr int kSpeechRateSlowest = 110;  // words a minute at volume 0
inline constexpr int kSpeechRateNormal = 175;   // espeak-ng's normal speed, at volume 0.5
inline constexpr int kSpeechRateFastest = 280;  // at volume 1

// The speaking rate follows the system output volume (0 to 1): 0.5 is espeak-ng's normal speed,
// and both ends stay within what a listener can follow. Out-of-range volumes are clamped; one
// that is not a number speaks at the normal speed.
int speechRateFor(double outputVolume);

}  // namespace tessary
