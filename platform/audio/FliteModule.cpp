/*
 * Resolves the engine through the module's C entry point and caches the result, null included, so
 * a failed load is not retried.
 */
#include "platform/audio/FliteModule.h"

#include "platform/modules/AppModule.h"

namespace tessary {

SpeechEngine* loadFliteEngine() {
    static SpeechEngine* const engine = [] {
        using Entry = SpeechEngine* (*)();
        auto entry = reinterpret_cast<Entry>(openAppModule(kFliteModuleFile, "tessary_flite_engine", "flite"));
        return entry ? entry() : nullptr;
    }();
    return engine;
}

}  // namespace tessary
