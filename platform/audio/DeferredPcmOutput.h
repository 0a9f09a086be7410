#pragma once

#include <functional>
#include <memory>

#include "platform/audio/PcmOutput.h"

namespace tessary {

// An output standing in for one that is still on its way (the system's, opened after the window's
// next paint). A stream asked for meanwhile waits, and starts on the real output when it arrives;
// when none arrives, it fails as a stream whose device went away. Everything, the
// arrival included, happens on one thread.
class DeferredPcmOutput final : public PcmOutput {
public:
    // onFirstWait runs once, when the first stream has to wait (already queued); it may call
    // arrive() at once. It may be empty.
    explicit DeferredPcmOutput(std::function<void()> onFirstWait = {});
    ~DeferredPcmOutput() override;
    DeferredPcmOutput(const DeferredPcmOutput&) = delete;
    DeferredPcmOutput& operator=(const DeferredPcmOutput&) = delete;

    std::unique_ptr<PcmStream> play(std::shared_ptr<PcmSource> source) override;

    // The output to play on from now on, null for none; the waiting streams start on it. Only the
    // first arrival counts.
    void arrive(std::unique_ptr<PcmOutput> output);
    bool arrived() const;

    struct State;  // shared with the streams that wait

private:
    std::shared_ptr<State> state_;
};

}  // namespace tessary
