#include "core/Pronunciation.h"

#include <string>

namespace tessary {

void pronounce(AudioPlayable& audio, const Word& word, std::string_view voice) {
    // A recording held in the catalogue's text is read only now, when it is played.
    const auto us = word.sus();
    if (us && !us->empty() && voice == "US") {
        audio.playRecording(RecordingText(*us, word.keep()));
        return;
    }
    const auto uk = word.suk();
    if (uk && !uk->empty() && voice == "UK") {
        audio.playRecording(RecordingText(*uk, word.keep()));
        return;
    }
    audio.speak(ownedText(word.name()), std::string(voice));
}

}  // namespace tessary
