#pragma once

#include "platform/audio/SpeechEngine.h"

namespace tessary {

// libespeak-ng, which keeps one engine per process: one voice, one rate, one synthesis at a time.
// Started at the first call for its sample rate, and kept: it cannot be started again after it
// is terminated.
SpeechEngine& espeakEngine();

}  // namespace tessary
