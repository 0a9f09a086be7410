#pragma once

#include <QJsonArray>

#include <functional>
#include <memory>

#include "core/AudioPlayable.h"

namespace tessary {

// Passes pronunciation calls to the real player and notes each one, so the automation mode can
// report what was asked to sound since it last looked.
class AudioLog final : public AudioPlayable {
public:
    // The player to pass the calls to.
    void setPlayer(std::unique_ptr<AudioPlayable> player) { player_ = std::move(player); }

    void playRecording(const RecordingText& base64) override;
    // A recording asked for has settled: the bytes its base64 decodes to (none when it is not
    // base64), and whether it is now playing. Noted then, as the decoding happens elsewhere.
    void noteRecording(std::optional<std::size_t> bytes, bool played);
    void speak(const std::optional<std::string>& text, const std::optional<std::string>& language) override;

    // The calls since the last drain.
    QJsonArray drain();

private:
    std::unique_ptr<AudioPlayable> player_;
    QJsonArray entries_;
};

}  // namespace tessary
