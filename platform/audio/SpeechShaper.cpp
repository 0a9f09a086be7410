/*
 * Passes one utterance from an engine to the sink, holding back quiet samples until the first loud
 * one. From then on push() hands everything to send(), which forwards it unchanged or through
 * resample(). Once the sink returns false, stopped_ makes later pushes return false without
 * calling it again.
 */
#include "platform/audio/SpeechShaper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tessary {

SpeechShaper::SpeechShaper(int fromRate, int toRate, const SpeechEngine::SampleSink& out)
    : out_(out),
      step_(toRate > 0 ? static_cast<double>(fromRate) / toRate : 1.0),
      leadIn_(static_cast<std::size_t>(std::max(fromRate, 0)) * kLeadInMs / 1000) {}

bool SpeechShaper::push(std::span<const std::int16_t> samples) {
    if (stopped_) return false;
    if (!sounding_) {
        const auto loud = std::find_if(samples.begin(), samples.end(),
                                       [](std::int16_t s) { return std::abs(static_cast<int>(s)) >= kAudibleLevel; });
        const auto quiet = static_cast<std::size_t>(loud - samples.begin());
        recent_.insert(recent_.end(), samples.begin(), loud);
        // Trimming on every push bounds the memory a long pause takes, while the sound's soft
        // onset is kept.
        if (recent_.size() > leadIn_)
            recent_.erase(recent_.begin(), recent_.end() - static_cast<std::ptrdiff_t>(leadIn_));
        if (loud == samples.end()) return true;
        sounding_ = true;
        if (!send(recent_)) return false;
        recent_ = {};
        samples = samples.subspan(quiet);
    }
    return send(samples);
}

bool SpeechShaper::send(std::span<const std::int16_t> samples) {
    if (samples.empty()) return true;
    if (step_ == 1.0) {
        emitted_ = true;
        stopped_ = !out_(samples);
        return !stopped_;
    }
    return resample(samples);
}

bool SpeechShaper::resample(std::span<const std::int16_t> samples) {
    converted_.clear();
    for (const std::int16_t next : samples) {
        if (!primed_) {
            primed_ = true;
            previous_ = next;
            continue;
        }
        // Outputs that fall between the previous input sample and this one.
        while (position_ < 1.0) {
            // From 8000 to 16000 Hz step_ is 0.5, so each input after the first yields two
            // outputs, at positions 0 and 0.5.
            const double value = previous_ + (next - previous_) * position_;
            converted_.push_back(static_cast<std::int16_t>(std::lround(value)));
            position_ += step_;
        }
        // The remainder carries over into the next push, so piece boundaries leave no seam.
        position_ -= 1.0;
        previous_ = next;
    }
    if (converted_.empty()) return true;
    emitted_ = true;
    stopped_ = !out_(converted_);
    return !stopped_;
}

}  // namespace tessary
