#include "platform/audio/FliteEngine.h"

extern "C" {
#include <flite/flite.h>
cst_voice* register_cmu_us_rms(const char* voxdir);
}

#include <algorithm>
#include <mutex>

#include "platform/audio/SpeechVoice.h"

namespace tessary {

namespace {

struct StreamContext {
    const SpeechEngine::SampleSink* sink = nullptr;
    bool cut = false;
};

// flite hands over its wave piece by piece as it makes it, so speech starts before the word is
// made whole.
int onChunk(const cst_wave* wave, int start, int size, int /*last*/, cst_audio_streaming_info* info) {
    auto* context = static_cast<StreamContext*>(info->userdata);
    if (!context || size <= 0) return CST_AUDIO_STREAM_CONT;
    const std::span<const std::int16_t> samples(wave->samples + start, static_cast<std::size_t>(size));
    if (!(*context->sink)(samples)) {
        context->cut = true;
        return CST_AUDIO_STREAM_STOP;
    }
    return CST_AUDIO_STREAM_CONT;
}

class FliteEngine final : public SpeechEngine {
public:
    std::string_view name() const override { return "flite"; }

    int sampleRate() override {
        std::call_once(started_, [this] {
            std::lock_guard lock(mutex_);
            flite_init();
            voice_ = register_cmu_us_rms(nullptr);
            if (!voice_) return;
            streaming_ = new_audio_streaming_info();
            streaming_->asc = onChunk;
            // The voice owns the streaming info from here on.
            feat_set(voice_->features, "streaming_info", audio_streaming_info_val(streaming_));
            sampleRate_ = flite_get_param_int(voice_->features, "sample_rate", 16000);
        });
        return sampleRate_;
    }

    Synthesis synthesise(const std::string& text, const std::string& /*language*/, int rate,
                         const SampleSink& sink) override {
        if (sampleRate() == 0) return {};
        StreamContext context{&sink};
        std::lock_guard lock(mutex_);
        streaming_->userdata = &context;
        // flite speaks at its normal pace with a stretch of 1; espeak-ng's normal rate matches it.
        const double stretch = static_cast<double>(kSpeechRateNormal) / std::max(rate, 1);
        flite_feat_set_float(voice_->features, "duration_stretch", static_cast<float>(stretch));
        cst_utterance* utterance = flite_synth_text(text.c_str(), voice_);
        streaming_->userdata = nullptr;
        if (!utterance) return {false, name()};
        delete_utterance(utterance);
        return {!context.cut, name()};
    }

private:
    std::once_flag started_;
    std::mutex mutex_;            // the voice's features and its one synthesis
    cst_voice* voice_ = nullptr;  // kept for the process, like libflite's own voice list
    cst_audio_streaming_info* streaming_ = nullptr;
    int sampleRate_ = 0;
};

}  // namespace

SpeechEngine& fliteEngine() {
    static FliteEngine engine;
    return engine;
}

}  // namespace tessary
