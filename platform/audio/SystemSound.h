#pragma once

#include <memory>

#include "platform/audio/PcmOutput.h"
#include "platform/audio/SpeechEngine.h"

namespace tessary {

// Qt Multimedia's default sound output; made and used on the main thread.
std::unique_ptr<PcmOutput> makeSystemOutput();

// The device's voices (SpeechVoices.h): libespeak-ng, and libflite (a module of its own) for
// American English. One engine for the process, made on first use.
SpeechEngine& systemSpeech();

}  // namespace tessary
