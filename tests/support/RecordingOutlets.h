#pragma once

#include <string>
#include <vector>

#include "core/AudioPlayable.h"
#include "core/CardDisplay.h"
#include "core/ImpactFeedback.h"
#include "core/WordStore.h"

namespace tessary::testing {

// One shared log of outlet calls, so tests can check the order across the card and the audio.
// Entries read like "showName(hello)", "showMeaning(<none>)", "cover(name)",
// "playRecording(<first 8 chars>)", "speak(hello,UK)", "impact", "alert".
using CallLog = std::vector<std::string>;

// Also used by MemoryWordStore, so its "add(...)" entries mark a missing name the same way.
std::string describe(std::optional<std::string_view> text);

class RecordingCardDisplay final : public CardDisplay {
public:
    explicit RecordingCardDisplay(CallLog& log) : log_(log) {}
    void showName(const Word* word) override;
    void showType(const Word* word) override;
    void showPhonetic(const Word* word) override;
    void showExample(const Word* word) override;
    void showMeaning(const std::optional<std::string>& text) override;
    void showLanguage(const std::string& title) override;
    void cover(CardPart part) override;
    void uncover(CardPart part) override;
    void pop(TapSource source) override;
    void showAddedAlert() override;
    void showNotSavedAlert(const std::string& reason) override;

private:
    // A reference to a log the test owns, which must outlive this object.
    CallLog& log_;
};

class RecordingAudio final : public AudioPlayable {
public:
    explicit RecordingAudio(CallLog& log) : log_(log) {}
    void playRecording(const RecordingText& base64) override;
    void speak(const std::optional<std::string>& text, const std::optional<std::string>& language) override;

private:
    CallLog& log_;
};

// Its entry carries no details, so only the number and position of impacts can be checked.
class RecordingFeedback final : public ImpactFeedback {
public:
    explicit RecordingFeedback(CallLog& log) : log_(log) {}
    void impactOccurred() override { log_.push_back("impact"); }

private:
    CallLog& log_;
};

}  // namespace tessary::testing
