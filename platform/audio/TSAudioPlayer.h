#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/AudioPlayable.h"
#include "platform/audio/Mp3Decoder.h"
#include "platform/audio/PcmOutput.h"
#include "platform/audio/SpeechSynthesizer.h"

namespace tessary {

// The player's voice: a word's recording, or its spelling spoken by the synthesiser. Called on
// the main thread; decoding happens as the output pulls, speech on the synthesiser's worker.
class TSAudioPlayer final : public AudioPlayable {
public:
    struct Environment {
        std::shared_ptr<PcmOutput> output;
        // The speech engine, asked for by the first utterance (it may wait for it to load); none
        // or null, and nothing is spoken.
        std::function<SpeechEngine*()> speechEngine;
        // The audio session's output volume (0 to 1), which sets the speaking rate.
        std::function<double()> outputVolume;
        // Told of each finished utterance on the synthesiser's worker thread; may be empty.
        SpeechSynthesizer::SpokenHandler onSpoken;
    };

    explicit TSAudioPlayer(Environment environment);
    ~TSAudioPlayer() override;
    TSAudioPlayer(const TSAudioPlayer&) = delete;
    TSAudioPlayer& operator=(const TSAudioPlayer&) = delete;

    // Replaces the current recording with this one, from its start. Text that is not strict
    // base64 changes nothing; bytes that are not audio stop the current recording and leave none.
    void playRecording(const std::optional<std::string>& base64) override;
    // Queues the text behind any utterance still being spoken, in the voice for the code.
    void speak(const std::optional<std::string>& text, const std::optional<std::string>& language) override;

    // Whether a recording is held (the last playable one, playing or finished).
    bool hasRecording() const { return audioPlayer_.has_value(); }

private:
    struct Recording {
        std::shared_ptr<Mp3Decoder> decoder;
        std::unique_ptr<PcmStream> stream;  // null without a sound device
    };

    Environment env_;
    std::unique_ptr<SpeechSynthesizer> speechSynthesizer_;  // made by the first speak()
    std::optional<Recording> audioPlayer_;
    std::unique_ptr<PcmStream> speechStream_;  // last: stops sounding before the synthesiser goes
};

}  // namespace tessary
