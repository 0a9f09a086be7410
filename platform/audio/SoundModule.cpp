#include "platform/audio/SoundModule.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>

namespace tessary {

namespace {

// Set once, by the load, for readers that must not wait for it.
std::atomic<const SoundBackend*> loadedBackend{nullptr};

const SoundBackend* load() {
    // RTLD_NOW: a missing symbol shows here, not as a crash in the middle of a word.
    void* handle = ::dlopen(kSoundModuleFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "tessary: no sound: %s\n", ::dlerror());
        return nullptr;
    }
    using Entry = const SoundBackend* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(handle, "tessary_sound_backend"));
    if (!entry) {
        std::fprintf(stderr, "tessary: no sound: %s has no entry point\n", kSoundModuleFile);
        return nullptr;
    }
    return entry();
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
