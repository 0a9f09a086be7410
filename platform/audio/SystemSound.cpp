/*
 * Makes a new Qt output for each call, but shares one set of voices, built by the first call to
 * systemSpeech().
 */
#include "platform/audio/SystemSound.h"

#include "platform/audio/EspeakEngine.h"
#include "platform/audio/FliteModule.h"
#include "platform/audio/QtPcmOutput.h"
#include "platform/audio/SpeechVoices.h"

namespace tessary {

std::unique_ptr<PcmOutput> makeSystemOutput() {
    return std::make_unique<QtPcmOutput>();
}

SpeechEngine& systemSpeech() {
    static SpeechVoices voices(&espeakEngine(), deviceVoiceChoices(loadFliteEngine));
    return voices;
}

}  // namespace tessary
