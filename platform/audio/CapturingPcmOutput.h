#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/PcmOutput.h"

namespace tessary {

// An output that keeps what it is given instead of sounding it, for tests and benches. Like a
// device, it pulls a first block as soon as a stream starts; pump() pulls the rest when asked.
class CapturingPcmOutput final : public PcmOutput {
public:
    struct Capture {
        PcmFormat format;
        std::vector<std::int16_t> samples;  // everything pulled, in order
        bool stopped = false;               // its stream was dropped
        std::size_t resumes = 0;
        std::chrono::steady_clock::time_point started;
        std::optional<std::chrono::steady_clock::time_point> firstSamples;  // first non-empty pull
    };

    explicit CapturingPcmOutput(std::size_t firstBlockFrames = 1024);

    std::unique_ptr<PcmStream> play(std::shared_ptr<PcmSource> source) override;

    // Without a device, play() gives nothing.
    void setDeviceAvailable(bool available) { state_->deviceAvailable = available; }

    // Pulls from every live stream until each has nothing ready.
    void pump();
    // Pumps until every live stream's source is exhausted; false if that takes longer than timeout.
    bool pumpUntilExhausted(std::chrono::milliseconds timeout);

    // One per play() that gave a stream, in order.
    const std::vector<Capture>& captures() const { return state_->captures; }

private:
    struct Live {
        std::size_t index;
        std::shared_ptr<PcmSource> source;
    };
    struct State {
        bool deviceAvailable = true;
        std::vector<Capture> captures;
        std::vector<Live> live;
        void pull(Live& live, std::size_t maxFrames);
    };
    class Stream;

    std::size_t firstBlockFrames_;
    std::shared_ptr<State> state_;  // shared with the streams, which may outlive the output
};

}  // namespace tessary
