#pragma once

#include "platform/audio/SpeechEngine.h"

namespace tessary {

// The file flite's engine is loaded from, found on the executable's library path.
inline constexpr const char* kFliteModuleFile = "libtessary-flite.so";

// Loads libflite and its voice as a module of their own the first time it is asked for, on the
// calling thread, and gives the engine; null when the module or libflite is missing (said once
// on stderr), and then espeak-ng speaks in its place. The module stays loaded.
SpeechEngine* loadFliteEngine();

}  // namespace tessary
