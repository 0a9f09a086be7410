#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio/PcmSource.h"
#include "platform/audio/SpeechEngine.h"

namespace tessary {

// What became of one utterance, for logs and tests.
struct SpokenUtterance {
    std::string text;
    std::string language;         // the speech language asked for
    std::string engine;           // the engine that spoke it ("espeak-ng", "flite"); empty if none did
    int rate = 0;                 // words a minute
    std::size_t firstSample = 0;  // where its samples begin in the speech output
    std::size_t samples = 0;
    bool completed = false;  // false when cut short by the synthesiser's end or an engine error
};

class BackgroundQueue;

// Speech on an engine (the device's voices in the app). Utterances are synthesised one after another
// on a worker (a BackgroundQueue), so the caller never waits, and their samples join one output in
// the order they were asked for: an utterance asked for while another is spoken follows it.
class SpeechSynthesizer {
public:
    using SpokenHandler = std::function<void(const SpokenUtterance&)>;

    // onSpoken runs on the worker thread after each utterance; it may be empty. Without an
    // engine, nothing can be spoken. Throws std::system_error when no thread can be started.
    explicit SpeechSynthesizer(SpeechEngine* engine, SpokenHandler onSpoken = {});
    ~SpeechSynthesizer();  // stops the utterance being synthesised and drops the queue
    SpeechSynthesizer(const SpeechSynthesizer&) = delete;
    SpeechSynthesizer& operator=(const SpeechSynthesizer&) = delete;

    // False when there is no engine or it could not start (its data missing): nothing can be spoken.
    bool available() const { return format_.sampleRate > 0; }
    PcmFormat format() const { return format_; }

    // Queues an utterance; an empty text is not spoken.
    void speak(std::string text, std::string language, int rate);

    // The speech samples, in order, for an output to pull on the main thread.
    std::shared_ptr<PcmSource> output() const;

    class Output;  // the shared buffer between the worker and the output

private:
    struct Job;
    static void synthesise(const Job& job);

    SpeechEngine* const engine_;
    const PcmFormat format_;
    const SpokenHandler onSpoken_;
    const std::shared_ptr<Output> output_;
    // Set when this goes; seen by the engine's callback mid-utterance.
    const std::shared_ptr<std::atomic<bool>> cutShort_;
    std::unique_ptr<BackgroundQueue> worker_;  // last: starts once everything above is ready
};

}  // namespace tessary
