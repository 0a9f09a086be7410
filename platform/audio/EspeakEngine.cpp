#include "platform/audio/EspeakEngine.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace tessary {

namespace {

struct SynthesisContext {
    const SpeechEngine::SampleSink* sink = nullptr;
    bool cut = false;
};

int onSynthesised(short* wav, int count, espeak_EVENT* events) {
    auto* context = events ? static_cast<SynthesisContext*>(events->user_data) : nullptr;
    if (!context) return 0;
    if (!wav || count <= 0) return 0;  // end of the utterance or an event without sound
    if (!(*context->sink)(std::span<const std::int16_t>(wav, static_cast<std::size_t>(count)))) {
        context->cut = true;
        return 1;  // stops this synthesis
    }
    return 0;
}

bool selectVoice(const std::string& language) {
    // By properties: by name, "en-gb" is not found and "uk" would pick Ukrainian.
    espeak_VOICE wanted{};
    wanted.languages = language.c_str();
    return espeak_SetVoiceByProperties(&wanted) == EE_OK;
}

class EspeakEngine final : public SpeechEngine {
public:
    int sampleRate() override {
        std::call_once(started_, [this] {
            std::lock_guard lock(mutex_);
            // Without DONT_EXIT, libespeak-ng ends the process when its data is missing.
            const int result = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 50, nullptr, espeakINITIALIZE_DONT_EXIT);
            if (result <= 0) return;
            espeak_SetSynthCallback(onSynthesised);
            sampleRate_ = result;
        });
        return sampleRate_;
    }

    std::string_view name() const override { return "espeak-ng"; }

    Synthesis synthesise(const std::string& text, const std::string& language, int rate,
                         const SampleSink& sink) override {
        if (sampleRate() == 0) return {};
        SynthesisContext context{&sink};
        std::lock_guard lock(mutex_);
        // Voice and rate are the engine's, so each utterance sets its own.
        if (!selectVoice(language)) selectVoice("en");
        espeak_SetParameter(espeakRATE, rate, 0);
        const espeak_ERROR result =
            espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &context);
        return {result == EE_OK && !context.cut, name()};
    }

private:
    std::once_flag started_;
    std::mutex mutex_;  // the engine's one voice, rate and synthesis
    int sampleRate_ = 0;
};

}  // namespace

SpeechEngine& espeakEngine() {
    static EspeakEngine engine;
    return engine;
}

}  // namespace tessary
