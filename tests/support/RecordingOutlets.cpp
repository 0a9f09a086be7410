/*
 * Turns each call on the card or the audio into one text entry at the end of the shared log, and
 * does nothing else. Words are reduced to their name and missing values to a marker, so tests can
 * compare whole logs as plain strings. Changing the wording of an entry breaks the tests that
 * expect it.
 */
#include "tests/support/RecordingOutlets.h"

namespace tessary::testing {

namespace {
const char* partName(CardPart part) {
    switch (part) {
        case CardPart::name:
            return "name";
        case CardPart::phonetic:
            return "phonetic";
        case CardPart::meaning:
            return "meaning";
    }
    // Reached only by a value outside the listed parts; the switch has no default, so compilers
    // can warn when a new part is not handled.
    return "?";
}
std::string wordName(const Word* word) {
    if (!word) return "<none>";
    return std::string(word->name() ? *word->name() : "<no name>");
}
}  // namespace

std::string describe(std::optional<std::string_view> text) {
    return std::string(text ? *text : "<none>");
}

void RecordingCardDisplay::showName(const Word* w) {
    log_.push_back("showName(" + wordName(w) + ")");
}
void RecordingCardDisplay::showType(const Word* w) {
    log_.push_back("showType(" + wordName(w) + ")");
}
void RecordingCardDisplay::showPhonetic(const Word* w) {
    log_.push_back("showPhonetic(" + wordName(w) + ")");
}
void RecordingCardDisplay::showExample(const Word* w) {
    log_.push_back("showExample(" + wordName(w) + ")");
}
void RecordingCardDisplay::showMeaning(const std::optional<std::string>& t) {
    log_.push_back("showMeaning(" + describe(t) + ")");
}
void RecordingCardDisplay::showLanguage(const std::string& title) {
    log_.push_back("showLanguage(" + title + ")");
}
void RecordingCardDisplay::cover(CardPart p) {
    log_.push_back(std::string("cover(") + partName(p) + ")");
}
void RecordingCardDisplay::uncover(CardPart p) {
    log_.push_back(std::string("uncover(") + partName(p) + ")");
}
// Any source other than the word label is logged as the speak button.
void RecordingCardDisplay::pop(TapSource s) {
    log_.push_back(s == TapSource::wordLabel ? "pop(wordLabel)" : "pop(speakButton)");
}
void RecordingCardDisplay::showAddedAlert() {
    log_.push_back("alert");
}
void RecordingCardDisplay::showNotSavedAlert(const std::string& reason) {
    log_.push_back("notSaved(" + reason + ")");
}

void RecordingAudio::playRecording(const RecordingText& base64) {
    log_.push_back("playRecording(" + describe(base64 ? std::optional(base64.text()) : std::nullopt) + ")");
}
void RecordingAudio::speak(const std::optional<std::string>& text, const std::optional<std::string>& language) {
    log_.push_back("speak(" + describe(text) + "," + describe(language) + ")");
}

}  // namespace tessary::testing
