#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/Audible.h"
#include "platform/audio/SpeechEngine.h"

namespace tessary {

// Readies an engine's samples for the speech output: drops the quiet an utterance begins with
// (flite opens each one with a pause) up to its lead-in (Audible.h), and converts the engine's
// sample rate to the output's by linear interpolation. One utterance each.
class SpeechShaper {
public:
    SpeechShaper(int fromRate, int toRate, const SpeechEngine::SampleSink& out);

    // Takes the engine's next samples; false once the output has asked to stop.
    bool push(std::span<const std::int16_t> samples);
    // Whether anything reached the output.
    bool emitted() const { return emitted_; }

private:
    bool send(std::span<const std::int16_t> samples);
    bool resample(std::span<const std::int16_t> samples);

    const SpeechEngine::SampleSink& out_;
    const double step_;  // input samples per output sample
    const std::size_t leadIn_;
    std::vector<std::int16_t> recent_;  // the last silent samples, until the first sound
    bool sounding_ = false;
    bool emitted_ = false;
    bool stopped_ = false;
    // Linear interpolation: the previous input sample and the next output's place after it.
    bool primed_ = false;
    std::int16_t previous_ = 0;
    double position_ = 0;
    std::vector<std::int16_t> converted_;
};

}  // namespace tessary
