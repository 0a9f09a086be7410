#include "platform/audio/SoundModule.h"

#include <atomic>

#include "platform/modules/AppModule.h"

namespace tessary {

namespace {

// Set once, by the load, for readers that must not wait for it.
std::atomic<const SoundBackend*> loadedBackend{nullptr};

const SoundBackend* load() {
    using Entry = const SoundBackend* (*)();
    auto entry = reinterpret_cast<Entry>(openAppModule(kSoundModuleFile, "tessary_sound_backend", "sound"));
    return entry ? entry() : nullptr;
}

}  // namespace

const SoundBackend* loadSoundModule() {
    static const SoundBackend* const backend = [] {
        const SoundBackend* loaded = load();
        loadedBackend.store(loaded, std::memory_order_release);
        return loaded;
    }();
    return backend;
}

const SoundBackend* loadedSoundModule() {
    return loadedBackend.load(std::memory_order_acquire);
}

}  // namespace tessary
