#include "platform/audio/SystemSound.h"

#include "platform/audio/EspeakEngine.h"
#include "platform/audio/FliteModule.h"
#include "platform/audio/QtPcmOutput.h"
#include "platform/audio/SpeechVoices.h"
#include "platform/audio/SystemVolume.h"

namespace tessary {

namespace {

class SystemSound final : public SoundBackend {
public:
    std::unique_ptr<PcmOutput> makeOutput() const override { return std::make_unique<QtPcmOutput>(); }
    SpeechEngine& speech() const override {
        static SpeechVoices voices(&espeakEngine(), deviceVoiceChoices(loadFliteEngine));
        return voices;
    }
    std::optional<double> systemOutputVolume() const override { return readSystemOutputVolume(); }
};

}  // namespace

const SoundBackend& systemSound() {
    static const SystemSound sound;
    return sound;
}

}  // namespace tessary
