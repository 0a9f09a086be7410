#pragma once

#include "platform/audio/SpeechEngine.h"

namespace tessary {

// libflite with its American voice cmu_us_rms, for every language it is asked for. Started at
// the first call for its sample rate; one synthesis at a time.
SpeechEngine& fliteEngine();

}  // namespace tessary
