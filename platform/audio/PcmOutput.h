#pragma once

#include <memory>

#include "platform/audio/PcmSource.h"

namespace tessary {

// One sound playing on an output. Dropping it stops the sound at once.
class PcmStream {
public:
    virtual ~PcmStream() = default;
    // The source may have samples again after reporting itself exhausted.
    virtual void resume() = 0;
    // The output can no longer play this stream (its device went away); drop it and start anew.
    virtual bool failed() const = 0;
};

// The sound output. Each stream plays on its own, mixed with the others.
class PcmOutput {
public:
    virtual ~PcmOutput() = default;
    // Starts pulling from the source; null when there is nothing to play on (no sound device).
    virtual std::unique_ptr<PcmStream> play(std::shared_ptr<PcmSource> source) = 0;
};

}  // namespace tessary
