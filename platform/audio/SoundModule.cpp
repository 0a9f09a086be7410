#include "platform/audio/SoundModule.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

namespace tessary {

namespace {

// Set once, by the load, for readers that must not wait for it.
std::atomic<const SoundBackend*> loadedBackend{nullptr};

// The directories the executable's own libraries are looked for in (its run path among them),
// in the dynamic linker's order. The module is looked for there by full path: handed only its
// name, dlopen() searches the run path of whatever called it, and a sanitizer's interceptor
// that stands in between has none.
std::vector<std::string> librarySearchPath() {
    std::vector<std::string> dirs;
    void* self = ::dlopen(nullptr, RTLD_LAZY);
    if (!self) return dirs;
    Dl_serinfo size{};
    if (::dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0 && size.dls_size >= sizeof(Dl_serinfo)) {
        std::vector<Dl_serinfo> buffer(size.dls_size / sizeof(Dl_serinfo) + 1);
        auto* info = buffer.data();
        info->dls_size = size.dls_size;
        info->dls_cnt = size.dls_cnt;
        if (::dlinfo(self, RTLD_DI_SERINFO, info) == 0)
            for (unsigned i = 0; i < info->dls_cnt; ++i) dirs.emplace_back(info->dls_serpath[i].dls_name);
    }
    ::dlclose(self);
    return dirs;
}

const SoundBackend* load() {
    void* handle = nullptr;
    for (const std::string& dir : librarySearchPath()) {
        if (dir.empty() || dir.front() != '/') continue;  // never from wherever the user happens to be
        const std::string file = dir + "/" + kSoundModuleFile;
        if (::access(file.c_str(), F_OK) != 0) continue;
        // RTLD_NOW: a missing symbol shows here, not as a crash in the middle of a word.
        handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            std::fprintf(stderr, "tessary: no sound: %s\n", ::dlerror());
            return nullptr;
        }
        break;
    }
    if (!handle) {
        std::fprintf(stderr, "tessary: no sound: %s is not on the library path\n", kSoundModuleFile);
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
