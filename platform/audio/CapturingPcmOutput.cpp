/*
 * Pulls samples from sources into records kept in memory. play() adds a record and a live entry
 * and pulls the first block, pump() carries on from there, and dropping the stream removes the
 * live entry but keeps the record. Records are never removed, so the index that a stream and its
 * live entry hold stays valid as the list grows. No lock guards this state, so calls and stream
 * destruction must not overlap.
 */
#include "platform/audio/CapturingPcmOutput.h"

#include <algorithm>
#include <limits>
#include <thread>

namespace tessary {

class CapturingPcmOutput::Stream final : public PcmStream {
public:
    Stream(std::shared_ptr<State> state, std::size_t index) : state_(std::move(state)), index_(index) {}
    ~Stream() override {
        state_->captures[index_].stopped = true;
        std::erase_if(state_->live, [this](const Live& live) { return live.index == index_; });
    }
    void resume() override { ++state_->captures[index_].resumes; }
    bool failed() const override { return false; }

private:
    std::shared_ptr<State> state_;
    std::size_t index_;
};

void CapturingPcmOutput::State::pull(Live& live, std::size_t maxFrames) {
    Capture& capture = captures[live.index];
    // At least 1, since the frame count below divides by it.
    const auto channels = static_cast<std::size_t>(std::max(capture.format.channels, 1));
    // Capped at 4096 frames because pump() passes the largest size_t as its limit.
    std::vector<std::int16_t> block(std::min<std::size_t>(maxFrames, 4096) * channels);
    std::size_t frames = 0;
    while (frames < maxFrames) {
        const std::size_t n = live.source->read(block);
        if (n == 0) break;
        if (!capture.firstSamples) capture.firstSamples = std::chrono::steady_clock::now();
        capture.samples.insert(capture.samples.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(n));
        frames += n / channels;
    }
}

CapturingPcmOutput::CapturingPcmOutput(std::size_t firstBlockFrames)
    : firstBlockFrames_(firstBlockFrames), state_(std::make_shared<State>()) {}

std::unique_ptr<PcmStream> CapturingPcmOutput::play(std::shared_ptr<PcmSource> source) {
    if (!state_->deviceAvailable || !source) return nullptr;
    Capture capture;
    capture.format = source->format();
    // Taken before the first pull, so firstSamples is never earlier than this.
    capture.started = std::chrono::steady_clock::now();
    state_->captures.push_back(std::move(capture));
    const std::size_t index = state_->captures.size() - 1;
    state_->live.push_back(Live{index, std::move(source)});
    state_->pull(state_->live.back(), firstBlockFrames_);
    return std::make_unique<Stream>(state_, index);
}

void CapturingPcmOutput::pump() {
    for (Live& live : state_->live) state_->pull(live, std::numeric_limits<std::size_t>::max());
}

bool CapturingPcmOutput::pumpUntilExhausted(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        pump();
        // True at once when no stream is live.
        const bool done = std::all_of(state_->live.begin(), state_->live.end(),
                                      [](const Live& live) { return live.source->exhausted(); });
        if (done) return true;
        // Checked after a pump, so even a zero timeout pumps at least once and can succeed.
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace tessary
