// The sound module's entry point: the backend over Qt Multimedia, libespeak-ng (with libflite,
// a module of its own, for American English) and ALSA.
#include "platform/audio/EspeakEngine.h"
#include "platform/audio/FliteModule.h"
#include "platform/audio/QtPcmOutput.h"
#include "platform/audio/SoundBackend.h"
#include "platform/audio/SpeechVoices.h"
#include "platform/audio/SystemVolume.h"

namespace {

class ModuleBackend final : public tessary::SoundBackend {
public:
    std::unique_ptr<tessary::PcmOutput> makeOutput() const override { return std::make_unique<tessary::QtPcmOutput>(); }
    tessary::SpeechEngine& speech() const override {
        static tessary::SpeechVoices voices(&tessary::espeakEngine(),
                                            tessary::deviceVoiceChoices(tessary::loadFliteEngine));
        return voices;
    }
    std::optional<double> systemOutputVolume() const override { return tessary::readSystemOutputVolume(); }
};

}  // namespace

// C linkage and default visibility keep the symbol unmangled and exported, which a lookup by name
// needs.
extern "C" __attribute__((visibility("default"))) const tessary::SoundBackend* tessary_sound_backend() {
    // Built on the first call, with later calls returning the same object, so the pointer stays
    // good after the function returns.
    static const ModuleBackend backend;
    return &backend;
}
