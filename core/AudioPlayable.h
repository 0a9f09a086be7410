#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tessary {

// A recording's base64 text, or none, handed over without a copy: a view of text that `keep`
// holds alive (a word's block), or a string of its own. Cheap to copy, and safe to read from
// any thread, as the text never changes.
class RecordingText {
public:
    RecordingText() = default;
    RecordingText(std::nullopt_t) {}  // NOLINT: as an absent optional text
    RecordingText(std::string text)   // NOLINT: as a present optional text
        : keep_(std::make_shared<const std::string>(std::move(text))),
          text_(*static_cast<const std::string*>(keep_.get())),
          present_(true) {}
    RecordingText(std::optional<std::string> text) {  // NOLINT: as the optional text it holds
        if (text) *this = RecordingText(std::move(*text));
    }
    RecordingText(std::string_view text, std::shared_ptr<const void> keep)
        : keep_(std::move(keep)), text_(text), present_(true) {}

    explicit operator bool() const { return present_; }
    std::string_view text() const { return text_; }

private:
    std::shared_ptr<const void> keep_;
    std::string_view text_;
    bool present_ = false;
};

// The player's pronunciation outlet. Neither call reports success or failure.
class AudioPlayable {
public:
    virtual ~AudioPlayable() = default;
    // Plays an MP3 recording given as base64 text; an absent text does nothing.
    virtual void playRecording(const RecordingText& base64) = 0;
    // Speaks a text in the voice for a code ("UK", "US"); an absent text does nothing.
    virtual void speak(const std::optional<std::string>& text, const std::optional<std::string>& language) = 0;
};

}  // namespace tessary
