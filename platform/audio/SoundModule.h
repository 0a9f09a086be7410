#pragma once

#include "platform/audio/SoundBackend.h"

namespace tessary {

// The file the sound module is loaded from, found on the executable's library path.
inline constexpr const char* kSoundModuleFile = "libtessary-sound.so";

// Loads the sound module the first time it is asked for, on the calling thread, and gives its
// backend; null when it or one of its libraries is missing (said once on stderr), and then
// nothing sounds. Callers on other threads meanwhile wait for the same answer. The module stays
// loaded for the rest of the process.
const SoundBackend* loadSoundModule();

// The backend if the module is loaded already; never loads nor waits.
const SoundBackend* loadedSoundModule();

}  // namespace tessary
