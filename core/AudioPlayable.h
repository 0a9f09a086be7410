#pragma once

#include <optional>
#include <string>

namespace tessary {

// The player's pronunciation outlet. Neither call reports success or failure.
class AudioPlayable {
public:
    virtual ~AudioPlayable() = default;
    // Plays an MP3 recording given as base64 text; an absent text does nothing.
    virtual void playRecording(const std::optional<std::string>& base64) = 0;
    // Speaks a text in the voice for a code ("UK", "US"); an absent text does nothing.
    virtual void speak(const std::optional<std::string>& text, const std::optional<std::string>& language) = 0;
};

}  // namespace tessary
