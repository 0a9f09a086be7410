#include "platform/modules/AppModule.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace tessary {

namespace {

// The directories the executable's own libraries are looked for in (its run path among them),
// in the dynamic linker's order. A module is looked for there by full path: handed only its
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

}  // namespace

void* openAppModule(const char* fileName, const char* entryPoint, const char* lacking) {
    void* handle = nullptr;
    for (const std::string& dir : librarySearchPath()) {
        if (dir.empty() || dir.front() != '/') continue;  // never from wherever the user happens to be
        const std::string file = dir + "/" + fileName;
        if (::access(file.c_str(), F_OK) != 0) continue;
        // RTLD_NOW: a missing symbol shows here, not as a crash in the middle of its work.
        handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            std::fprintf(stderr, "tessary: no %s: %s\n", lacking, ::dlerror());
            return nullptr;
        }
        break;
    }
    if (!handle) {
        std::fprintf(stderr, "tessary: no %s: %s is not on the library path\n", lacking, fileName);
        return nullptr;
    }
    void* entry = ::dlsym(handle, entryPoint);
    if (!entry) std::fprintf(stderr, "tessary: no %s: %s has no entry point\n", lacking, fileName);
    return entry;
}

}  // namespace tessary
