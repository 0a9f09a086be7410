#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/SpeechEngine.h"

namespace tessary {

// The engine that speaks each speech language: the language's chosen engine where it has one,
// else the fallback. The fallback also speaks when the chosen engine is missing, cannot start
// (its data missing) or fails before it made a sound; an utterance cut short after it has
// begun is not said again. Each engine's utterances begin at their first sound and come at the
// fallback's sample rate.
class SpeechVoices final : public SpeechEngine {
public:
    // Gives a language's chosen engine; asked once, by its language's first utterance (so a
    // library loaded for it loads off the main thread); null when it is missing.
    using EngineSource = std::function<SpeechEngine*()>;
    struct Choice {
        std::string language;  // as speechLanguageFor() gives it
        EngineSource engine;
    };

    SpeechVoices(SpeechEngine* fallback, std::vector<Choice> choices);

    std::string_view name() const override { return "voices"; }
    // The fallback's rate; 0 without it, and then nothing is spoken.
    int sampleRate() override;
    Synthesis synthesise(const std::string& text, const std::string& language, int rate,
                         const SampleSink& sink) override;

private:
    struct Chosen {
        Choice choice;
        bool resolved = false;
        SpeechEngine* engine = nullptr;
    };
    SpeechEngine* chosenFor(const std::string& language);

    SpeechEngine* const fallback_;
    std::mutex mutex_;  // the choices as they resolve
    std::vector<Chosen> chosen_;
};

// The device's choices, the best heard of the engines at hand: American English ("en-us") by
// flite; all else, British English ("en-gb-x-rp") among it, by the fallback, espeak-ng.
std::vector<SpeechVoices::Choice> deviceVoiceChoices(SpeechVoices::EngineSource flite);

}  // namespace tessary
