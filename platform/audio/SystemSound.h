#pragma once

#include "platform/audio/SoundBackend.h"

namespace tessary {

// The system's sound: Qt Multimedia's output, libespeak-ng (with libflite, a module of its own,
// for American English) and the ALSA mixer. One for the process, made on first use.
const SoundBackend& systemSound();

}  // namespace tessary
