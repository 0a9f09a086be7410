#include "platform/audio/TSAudioPlayer.h"

#include "platform/audio/AudioSession.h"
#include "platform/audio/Base64.h"
#include "platform/audio/SpeechVoice.h"

namespace tessary {

TSAudioPlayer::TSAudioPlayer(Environment environment) : env_(std::move(environment)) {}

TSAudioPlayer::~TSAudioPlayer() = default;

TSAudioPlayer::Decoded TSAudioPlayer::decode(std::string_view base64) {
    std::optional<std::vector<std::uint8_t>> bytes = decodeBase64(base64);
    if (!bytes) return {};
    const std::size_t size = bytes->size();
    std::shared_ptr<Mp3Decoder> decoder = Mp3Decoder::open(std::move(*bytes));
    // The word sounds as soon as its stream starts, not after the quiet the encoder or the voice
    // left before it.
    if (decoder) decoder->startAtFirstSound();
    return {size, std::move(decoder)};
}

void TSAudioPlayer::playRecording(const RecordingText& base64) {
    if (!base64) return;
    const std::uint64_t ticket = ++asked_;
    if (!env_.aside) return settle(decode(base64.text()), true);
    auto decoded = std::make_shared<Decoded>();
    env_.aside([base64, decoded] { *decoded = decode(base64.text()); },
               [weak = std::weak_ptr<TSAudioPlayer*>(self_), decoded, ticket] {
                   if (const auto self = weak.lock()) (*self)->settle(std::move(*decoded), ticket == (*self)->asked_);
               });
}

void TSAudioPlayer::settle(Decoded decoded, bool latest) {
    // A recording asked for since takes this one's place; text that is not base64 changes nothing.
    if (latest && decoded.bytes) {
        // The previous recording stops before the new one starts, never overlapping it.
        audioPlayer_.reset();
        if (decoded.decoder) {
            Recording recording{decoded.decoder, nullptr};
            if (env_.output) recording.stream = env_.output->play(decoded.decoder);
            audioPlayer_ = std::move(recording);
        }
    }
    if (env_.onSettled) env_.onSettled({decoded.bytes, latest && decoded.decoder && hasRecording()});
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
