#include "platform/audio/SpeechSynthesizer.h"

#include <algorithm>
#include <atomic>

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

SpeechSynthesizer::SpeechSynthesizer(SpeechEngine* engine, SpokenHandler onSpoken)
    : engine_(engine),
      format_{engine ? engine->sampleRate() : 0, 1},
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
    SpokenUtterance report{job.text, job.language, {}, job.rate, output_->written(), 0, false};
    bool cut = false;
    const Synthesis ran = engine_->synthesise(job.text, job.language, job.rate, [&](std::span<const std::int16_t> wav) {
        if (!output_->append(wav.data(), wav.size(), cutShort_)) {
            cut = true;
            return false;
        }
        report.samples += wav.size();
        return true;
    });
    report.engine = ran.engine;
    report.completed = ran.completed && !cut;
    if (onSpoken_) onSpoken_(report);
}

}  // namespace tessary
