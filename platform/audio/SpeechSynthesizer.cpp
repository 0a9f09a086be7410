#include "platform/audio/SpeechSynthesizer.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>

namespace tessary {

namespace {

// libespeak-ng keeps one engine per process: one voice, one rate, one synthesis at a time.
// Every synthesiser shares it under this lock.
std::mutex& engineMutex() {
    static std::mutex mutex;
    return mutex;
}

// The engine's sample rate, or 0 when it cannot start. Started once and kept for the process:
// libespeak-ng cannot be started again after it is terminated.
int engineSampleRate();

// Speech the output has not pulled yet, at most this much: a very long text must not fill memory.
constexpr std::size_t kMaxBufferedSeconds = 5;

}  // namespace

class SpeechSynthesizer::Output final : public PcmSource {
public:
    explicit Output(PcmFormat format) : format_(format) {}

    PcmFormat format() const override { return format_; }

    std::size_t read(std::span<std::int16_t> out) override {
        std::size_t n = 0;
        {
            std::lock_guard lock(mutex_);
            n = std::min(out.size(), samples_.size());
            std::copy_n(samples_.begin(), n, out.begin());
            samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(n));
        }
        if (n > 0) drained_.notify_all();
        return n;
    }

    bool exhausted() const override {
        std::lock_guard lock(mutex_);
        return samples_.empty() && pendingUtterances_ == 0;
    }

    void utteranceQueued() {
        std::lock_guard lock(mutex_);
        ++pendingUtterances_;
    }

    // Called by the engine's callback. Waits while the buffer is full; false when asked to stop.
    bool append(const std::int16_t* samples, std::size_t count, const std::atomic<bool>& stop) {
        std::unique_lock lock(mutex_);
        const std::size_t limit = kMaxBufferedSeconds * static_cast<std::size_t>(format_.sampleRate);
        drained_.wait(lock, [&] { return stop || samples_.size() < limit; });
        if (stop) return false;
        samples_.insert(samples_.end(), samples, samples + count);
        written_ += count;
        return true;
    }

    std::size_t written() const {
        std::lock_guard lock(mutex_);
        return written_;
    }

    // After the utterance's last samples are in, so a reader never sees it neither pending nor
    // buffered too early.
    void utteranceDone() {
        std::lock_guard lock(mutex_);
        --pendingUtterances_;
    }

    void wakeWriters() {
        std::lock_guard lock(mutex_);  // pairs with the wait in append()
        drained_.notify_all();
    }

private:
    const PcmFormat format_;
    mutable std::mutex mutex_;
    std::condition_variable drained_;
    std::deque<std::int16_t> samples_;
    std::size_t pendingUtterances_ = 0;
    std::size_t written_ = 0;
};

namespace {

struct SynthesisContext {
    SpeechSynthesizer::Output* output = nullptr;
    const std::atomic<bool>* stop = nullptr;
    std::size_t samples = 0;
    bool cut = false;
};

int onSynthesised(short* wav, int count, espeak_EVENT* events) {
    auto* context = events ? static_cast<SynthesisContext*>(events->user_data) : nullptr;
    if (!context) return 0;
    if (!wav || count <= 0) return 0;  // end of the utterance or an event without sound
    if (!context->output->append(wav, static_cast<std::size_t>(count), *context->stop)) {
        context->cut = true;
        return 1;  // stops this synthesis
    }
    context->samples += static_cast<std::size_t>(count);
    return 0;
}

int engineSampleRate() {
    static const int rate = [] {
        std::lock_guard lock(engineMutex());
        // Without DONT_EXIT, libespeak-ng ends the process when its data is missing.
        const int result = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 50, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (result <= 0) return 0;
        espeak_SetSynthCallback(onSynthesised);
        return result;
    }();
    return rate;
}

bool selectVoice(const std::string& language) {
    // By properties: by name, "en-gb" is not found and "uk" would pick Ukrainian.
    espeak_VOICE wanted{};
    wanted.languages = language.c_str();
    return espeak_SetVoiceByProperties(&wanted) == EE_OK;
}

}  // namespace

SpeechSynthesizer::SpeechSynthesizer(SpokenHandler onSpoken)
    : format_{engineSampleRate(), 1},
      onSpoken_(std::move(onSpoken)),
      output_(std::make_shared<Output>(format_)),
      worker_([this] { run(); }) {}

SpeechSynthesizer::~SpeechSynthesizer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cutShort_ = true;
    wake_.notify_all();
    output_->wakeWriters();
    worker_.join();
}

std::shared_ptr<PcmSource> SpeechSynthesizer::output() const {
    return output_;
}

void SpeechSynthesizer::speak(std::string text, std::string language, int rate) {
    if (text.empty() || !available()) return;
    output_->utteranceQueued();
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job{std::move(text), std::move(language), rate});
    }
    wake_.notify_one();
}

void SpeechSynthesizer::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) {
                for (std::size_t i = 0; i < jobs_.size(); ++i) output_->utteranceDone();
                jobs_.clear();
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        synthesise(job);
        output_->utteranceDone();
    }
}

void SpeechSynthesizer::synthesise(const Job& job) {
    SpokenUtterance report{job.text, job.language, job.rate, output_->written(), 0, false};
    SynthesisContext context{output_.get(), &cutShort_};
    {
        std::lock_guard lock(engineMutex());
        // Voice and rate are the engine's, so each utterance sets its own.
        if (!selectVoice(job.language)) selectVoice("en");
        espeak_SetParameter(espeakRATE, job.rate, 0);
        const espeak_ERROR result = espeak_Synth(job.text.c_str(), job.text.size() + 1, 0, POS_CHARACTER, 0,
                                                 espeakCHARS_UTF8, nullptr, &context);
        report.completed = result == EE_OK && !context.cut;
    }
    report.samples = context.samples;
    if (onSpoken_) onSpoken_(report);
}

}  // namespace tessary
