#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tessary {

// How one utterance went.
struct Synthesis {
    bool completed = false;   // it ran to its end
    std::string_view engine;  // the engine that spoke it ("espeak-ng", "flite"); empty when none did
};

// A text-to-speech engine: mono 16-bit samples, one utterance at a time.
class SpeechEngine {
public:
    // Takes each piece of sound as it is made; false stops the utterance there.
    using SampleSink = std::function<bool(std::span<const std::int16_t>)>;

    virtual ~SpeechEngine() = default;

    virtual std::string_view name() const = 0;
    // The engine's sample rate, or 0 when it cannot start (its data missing).
    virtual int sampleRate() = 0;
    // Speaks one utterance in the language's voice (its default voice when there is none such) at
    // the rate, in words a minute. Callers on several threads take turns.
    virtual Synthesis synthesise(const std::string& text, const std::string& language, int rate,
                                 const SampleSink& sink) = 0;
};

}  // namespace tessary
