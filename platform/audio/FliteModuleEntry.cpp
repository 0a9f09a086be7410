// The flite module's entry point: libflite with its American voice.
#include "platform/audio/FliteEngine.h"

extern "C" __attribute__((visibility("default"))) tessary::SpeechEngine* tessary_flite_engine() {
    return &tessary::fliteEngine();
}
