/*
 * Hands out streams before there is an output to play them, and connects them later. Until
 * arrive() runs, play() queues each source in a waiting stream; arrive() then starts those, and
 * later calls to play() go straight to the output. The shared state lists waiting streams by bare
 * pointer, so each takes itself off the list when destroyed.
 */
#include "platform/audio/DeferredPcmOutput.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tessary {

namespace {
class WaitingStream;
}

struct DeferredPcmOutput::State {
    std::function<void()> onFirstWait;
    bool arrived = false;
    std::unique_ptr<PcmOutput> output;  // null after arrival when there is none
    std::vector<WaitingStream*> waiting;
};

namespace {

// A stream asked for before the output arrived; afterwards, the real one or nothing.
class WaitingStream final : public PcmStream {
public:
    WaitingStream(std::shared_ptr<PcmSource> source, std::weak_ptr<DeferredPcmOutput::State> state)
        : source_(std::move(source)), state_(std::move(state)) {}

    ~WaitingStream() override {
        if (auto state = state_.lock()) std::erase(state->waiting, this);
    }

    // With a null output the stream still counts as started but has no real one behind it, which
    // is what makes failed() true.
    void start(PcmOutput* output) {
        if (output) stream_ = output->play(std::move(source_));
        source_.reset();
        started_ = true;
    }

    void resume() override {
        if (stream_) stream_->resume();
    }

    // While waiting, a stream fails only once the deferred output is destroyed, as nothing can
    // start it then.
    bool failed() const override { return started_ ? !stream_ || stream_->failed() : state_.expired(); }

private:
    std::shared_ptr<PcmSource> source_;  // until started
    std::weak_ptr<DeferredPcmOutput::State> state_;
    std::unique_ptr<PcmStream> stream_;
    bool started_ = false;
};

}  // namespace

DeferredPcmOutput::DeferredPcmOutput(std::function<void()> onFirstWait) : state_(std::make_shared<State>()) {
    state_->onFirstWait = std::move(onFirstWait);
}

DeferredPcmOutput::~DeferredPcmOutput() = default;

std::unique_ptr<PcmStream> DeferredPcmOutput::play(std::shared_ptr<PcmSource> source) {
    if (!source) return nullptr;
    if (state_->arrived) return state_->output ? state_->output->play(std::move(source)) : nullptr;
    auto stream = std::make_unique<WaitingStream>(std::move(source), state_);
    state_->waiting.push_back(stream.get());
    // The hook is emptied before it is called, so a play() made from inside it cannot run it
    // again.
    if (auto first = std::exchange(state_->onFirstWait, nullptr)) first();
    return stream;
}

void DeferredPcmOutput::arrive(std::unique_ptr<PcmOutput> output) {
    if (state_->arrived) return;
    // Set before the waiting streams start, so a play() reached from one of them uses the output
    // directly.
    state_->arrived = true;
    state_->output = std::move(output);
    // In the order they were asked for; a stream started is no longer waiting.
    const std::vector<WaitingStream*> waiting = std::exchange(state_->waiting, {});
    for (WaitingStream* stream : waiting) stream->start(state_->output.get());
}

bool DeferredPcmOutput::arrived() const {
    return state_->arrived;
}

}  // namespace tessary
