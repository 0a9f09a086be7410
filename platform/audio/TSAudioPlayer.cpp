#include "platform/audio/TSAudioPlayer.h"

#include "platform/audio/AudioSession.h"
#include "platform/audio/Base64.h"
#include "platform/audio/SpeechVoice.h"

namespace tessary {

TSAudioPlayer::TSAudioPlayer(Environment environment) : env_(std::move(environment)) {}

TSAudioPlayer::~TSAudioPlayer() = default;

void TSAudioPlayer::playRecording(const std::optional<std::string>& base64) {
    if (!base64) return;
    std::optional<std::vector<std::uint8_t>> bytes = decodeBase64(*base64);
    if (!bytes) return;  // the current recording plays on

    std::shared_ptr<Mp3Decoder> decoder = Mp3Decoder::open(std::move(*bytes));
    // The previous recording stops before the new one starts, never overlapping it.
    audioPlayer_.reset();
    if (!decoder) return;
    Recording recording{decoder, nullptr};
    if (env_.output) recording.stream = env_.output->play(decoder);
    audioPlayer_ = std::move(recording);
}

void TSAudioPlayer::speak(const std::optional<std::string>& text, const std::optional<std::string>& language) {
    if (!text || text->empty()) return;
    if (!speechSynthesizer_) {
        SpeechEngine* engine = env_.speechEngine ? env_.speechEngine() : nullptr;
        speechSynthesizer_ = std::make_unique<SpeechSynthesizer>(engine, env_.onSpoken);
    }
    if (!speechSynthesizer_->available() || !env_.output) return;

    // One stream carries every utterance, so they follow one another; it is opened again if its
    // device went away.
    if (speechStream_ && speechStream_->failed()) speechStream_.reset();
    if (!speechStream_) speechStream_ = env_.output->play(speechSynthesizer_->output());
    if (!speechStream_) return;  // no sound device: nothing to synthesise for

    const double volume = env_.outputVolume ? env_.outputVolume() : AudioSession::kDefaultOutputVolume;
    speechSynthesizer_->speak(*text, speechLanguageFor(language), speechRateFor(volume));
    speechStream_->resume();
}

}  // namespace tessary
