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
// the main thread. A recording's base64 is decoded, and its MP3 opened, through `aside` (off
// the main thread in the app); its sound is decoded as the output pulls, speech on the
// synthesiser's worker.
class TSAudioPlayer final : public AudioPlayable {
public:
    // Runs `job` on another thread, then `done` back on the calling thread's loop.
    using Aside = std::function<void(std::function<void()> job, std::function<void()> done)>;
    // How a recording asked for settled: the bytes its base64 decodes to (none when it is not
    // strict base64), and whether it is now the one held.
    struct Settled {
        std::optional<std::size_t> bytes;
        bool held = false;
    };

    struct Environment {
        std::shared_ptr<PcmOutput> output;
        // The speech engine, asked for by the first utterance (it may wait for it to load); none
        // or null, and nothing is spoken.
        std::function<SpeechEngine*()> speechEngine;
        // The audio session's output volume (0 to 1), which sets the speaking rate.
        std::function<double()> outputVolume;
        // Told of each finished utterance on the synthesiser's worker thread; may be empty.
        SpeechSynthesizer::SpokenHandler onSpoken;
        // Where recordings are decoded; empty: in playRecording itself.
        Aside aside;
        // Told of each recording asked for once it has settled, on the main thread; may be empty.
        std::function<void(const Settled&)> onSettled;
    };

    explicit TSAudioPlayer(Environment environment);
    ~TSAudioPlayer() override;
    TSAudioPlayer(const TSAudioPlayer&) = delete;
    TSAudioPlayer& operator=(const TSAudioPlayer&) = delete;

    // Replaces the current recording with this one, from its first sound (Audible.h), once it is
    // decoded; the last one asked for wins. Text that is not strict base64 changes nothing; bytes that are
    // not audio stop the current recording and leave none.
    void playRecording(const RecordingText& base64) override;
    // Queues the text behind any utterance still being spoken, in the voice for the code.
    void speak(const std::optional<std::string>& text, const std::optional<std::string>& language) override;

    // Whether a recording is held (the last playable one, playing or finished).
    bool hasRecording() const { return audioPlayer_.has_value(); }

private:
    struct Recording {
        std::shared_ptr<Mp3Decoder> decoder;
        std::unique_ptr<PcmStream> stream;  // null without a sound device
    };
    struct Decoded {
        std::optional<std::size_t> bytes;  // none: not strict base64
        std::shared_ptr<Mp3Decoder> decoder;
    };
    static Decoded decode(std::string_view base64);
    void settle(Decoded decoded, bool latest);

    Environment env_;
    std::unique_ptr<SpeechSynthesizer> speechSynthesizer_;  // made by the first speak()
    std::optional<Recording> audioPlayer_;
    std::uint64_t asked_ = 0;  // recordings asked for so far
    // Dropped with the player, so a decode that finishes later finds nobody to hand it to.
    std::shared_ptr<TSAudioPlayer*> self_ = std::make_shared<TSAudioPlayer*>(this);
    std::unique_ptr<PcmStream> speechStream_;  // last: stops sounding before the synthesiser goes
};

}  // namespace tessary
