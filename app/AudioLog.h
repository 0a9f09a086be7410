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
    // `played` answers, right after a recording was handed over, whether a playable recording
    // is now held.
    AudioLog(std::unique_ptr<AudioPlayable> player, std::function<bool()> played);

    void playRecording(const std::optional<std::string>& base64) override;
    void speak(const std::optional<std::string>& text, const std::optional<std::string>& language) override;

    // The calls since the last drain.
    QJsonArray drain();

private:
    std::unique_ptr<AudioPlayable> player_;
    std::function<bool()> played_;
    QJsonArray entries_;
};

}  // namespace tessary
