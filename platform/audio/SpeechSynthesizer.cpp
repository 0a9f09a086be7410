#include "platform/audio/SpeechSynthesizer.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/threads/BackgroundQueue.h"

namespace tessary {

namespace {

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
        // At 22050 Hz this is 5 * 22050 = 110250 samples. The level is tested before the piece
        // goes in, so the buffer can pass the limit by up to one piece.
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

// One utterance, as its job holds it: copies of what it needs, never the synthesiser itself,
// which may be going away on the main thread meanwhile.
struct SpeechSynthesizer::Job {
    SpeechEngine* engine = nullptr;
    std::shared_ptr<Output> output;
    SpokenHandler onSpoken;
    std::shared_ptr<const std::atomic<bool>> cutShort;
    std::string text;
    std::string language;
    int rate = 0;

    // Once its job has run, or been dropped when the synthesiser went, the utterance is no
    // longer pending.
    ~Job() { output->utteranceDone(); }
};

SpeechSynthesizer::SpeechSynthesizer(SpeechEngine* engine, SpokenHandler onSpoken)
    : engine_(engine),
      format_{engine ? engine->sampleRate() : 0, 1},
      onSpoken_(std::move(onSpoken)),
      output_(std::make_shared<Output>(format_)),
      cutShort_(std::make_shared<std::atomic<bool>>(false)),
      worker_(std::make_unique<BackgroundQueue>("tessary-speech")) {}

SpeechSynthesizer::~SpeechSynthesizer() {
    *cutShort_ = true;
    output_->wakeWriters();
    worker_.reset();  // the utterance under way stops at its next samples; the rest are dropped
}

std::shared_ptr<PcmSource> SpeechSynthesizer::output() const {
    return output_;
}

void SpeechSynthesizer::speak(std::string text, std::string language, int rate) {
    if (text.empty() || !available()) return;
    output_->utteranceQueued();
    // Made in place, once: its end says the utterance is over.
    auto job =
        std::make_shared<const Job>(engine_, output_, onSpoken_, cutShort_, std::move(text), std::move(language), rate);
    worker_->post([job] { synthesise(*job); });
}

void SpeechSynthesizer::synthesise(const Job& job) {
    Output& output = *job.output;
    SpokenUtterance report{job.text, job.language, {}, job.rate, output.written(), 0, false};
    bool cut = false;
    const Synthesis ran =
        job.engine->synthesise(job.text, job.language, job.rate, [&](std::span<const std::int16_t> wav) {
            if (!output.append(wav.data(), wav.size(), *job.cutShort)) {
                cut = true;
                return false;
            }
            report.samples += wav.size();
            return true;
        });
    report.engine = ran.engine;
    report.completed = ran.completed && !cut;
    if (job.onSpoken) job.onSpoken(report);
}

}  // namespace tessary
