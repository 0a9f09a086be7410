/*
 * Maps a voice code to a speech language and a volume to a speaking rate.
 */
#include "platform/audio/SpeechVoice.h"

#include <algorithm>
#include <cmath>

namespace tessary {

std::string speechLanguageFor(const std::optional<std::string>& code) {
    if (code == "UK") return "en-gb-x-rp";
    if (code == "US") return "en-us";
    return "en";
}

int speechRateFor(double outputVolume) {
    // std::clamp would let a NaN through to lround.
    if (std::isnan(outputVolume)) return kSpeechRateNormal;
    const double v = std::clamp(outputVolume, 0.0, 1.0);
    // Two straight pieces meeting at the normal speed.
    const double rate = v <= 0.5 ? kSpeechRateSlowest + (kSpeechRateNormal - kSpeechRateSlowest) * (v / 0.5)
                                 : kSpeechRateNormal + (kSpeechRateFastest - kSpeechRateNormal) * ((v - 0.5) / 0.5);
    // Volume 0.25 gives 110 + 65 * 0.5 = 142.5, rounded to 143; 0.75 gives 227.5, rounded to 228.
    return static_cast<int>(std::lround(rate));
}

}  // namespace tessary
