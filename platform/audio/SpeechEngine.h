#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace tessary {

// A text-to-speech engine: mono 16-bit samples, one utterance at a time.
class SpeechEngine {
public:
    // Takes each piece of sound as it is made; false stops the utterance there.
    using SampleSink = std::function<bool(std::span<const std::int16_t>)>;

    virtual ~SpeechEngine() = default;

    // The engine's sample rate, or 0 when it cannot start (its data missing).
    virtual int sampleRate() = 0;
    // Speaks one utterance in the language's voice (its default voice when there is none such) at
    // the rate, in words a minute. True when it ran to its end; callers on several threads take
    // turns.
    virtual bool synthesise(const std::string& text, const std::string& language, int rate, const SampleSink& sink) = 0;
};

}  // namespace tessary
