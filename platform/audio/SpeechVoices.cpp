/*
 * Routes each utterance to its language's chosen engine, then to the fallback if that one made no
 * sound. chosenFor() resolves an engine on first need and remembers it under the mutex. A fresh
 * SpeechShaper per attempt brings the samples to the fallback's rate, so the sink sees one rate
 * whichever engine speaks.
 */
#include "platform/audio/SpeechVoices.h"

#include "platform/audio/SpeechShaper.h"

namespace tessary {

SpeechVoices::SpeechVoices(SpeechEngine* fallback, std::vector<Choice> choices) : fallback_(fallback) {
    for (Choice& choice : choices) chosen_.push_back(Chosen{std::move(choice)});
}

int SpeechVoices::sampleRate() {
    return fallback_ ? fallback_->sampleRate() : 0;
}

SpeechEngine* SpeechVoices::chosenFor(const std::string& language) {
    std::lock_guard lock(mutex_);
    for (Chosen& chosen : chosen_) {
        if (chosen.choice.language != language) continue;
        if (!chosen.resolved) {
            // A null answer is remembered too, so a missing engine is not asked for again.
            chosen.resolved = true;
            chosen.engine = chosen.choice.engine ? chosen.choice.engine() : nullptr;
        }
        return chosen.engine;
    }
    return nullptr;
}

Synthesis SpeechVoices::synthesise(const std::string& text, const std::string& language, int rate,
                                   const SampleSink& sink) {
    const int outputRate = sampleRate();
    if (outputRate == 0) return {};
    for (SpeechEngine* engine : {chosenFor(language), fallback_}) {
        if (!engine) continue;
        const int engineRate = engine->sampleRate();
        if (engineRate == 0) continue;
        SpeechShaper shaper(engineRate, outputRate, sink);
        const Synthesis result = engine->synthesise(
            text, language, rate, [&shaper](std::span<const std::int16_t> samples) { return shaper.push(samples); });
        // Once sound has reached the sink, trying the next engine would repeat the beginning. A
        // completed but wholly quiet utterance also counts as done.
        if (result.completed || shaper.emitted()) return result;
    }
    return {};
}

std::vector<SpeechVoices::Choice> deviceVoiceChoices(SpeechVoices::EngineSource flite) {
    std::vector<SpeechVoices::Choice> choices;
    choices.push_back({"en-us", std::move(flite)});
    return choices;
}

}  // namespace tessary
