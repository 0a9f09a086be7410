#pragma once

#include <memory>
#include <optional>

#include "platform/audio/PcmOutput.h"
#include "platform/audio/SpeechEngine.h"

namespace tessary {

// The sound a player is given: an output, speech and the mixer's volume (SystemSound.h is the
// system's; tests give their own).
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
