#pragma once

#include <memory>
#include <optional>

#include "platform/audio/PcmOutput.h"
#include "platform/audio/SpeechEngine.h"

namespace tessary {

// What the sound module gives: the system's sound output, speech and the mixer's volume. These
// need Qt Multimedia, libespeak-ng and ALSA, whose libraries (the sound server's client among
// them) take several milliseconds to load and link; the app loads them after its first paint
// instead of at start (SoundModule.h).
class SoundBackend {
public:
    // Qt's default sound output; used on the main thread.
    virtual std::unique_ptr<PcmOutput> makeOutput() const = 0;
    // The device's voices (SpeechVoices.h): libespeak-ng, and libflite for American English; one
    // engine for the process.
    virtual SpeechEngine& speech() const = 0;
    // The system output volume between 0 and 1; none when there is no mixer to read.
    virtual std::optional<double> systemOutputVolume() const = 0;

protected:
    ~SoundBackend() = default;
};

}  // namespace tessary

// The module's one entry point, looked up by name.
extern "C" const tessary::SoundBackend* tessary_sound_backend();
