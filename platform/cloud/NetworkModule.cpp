/*
 * Looks up the module's entry function by name and keeps its answer for the whole process.
 */
#include "platform/cloud/NetworkModule.h"

#include "platform/modules/AppModule.h"

namespace tessary {

const NetworkBackend* loadNetworkModule() {
    // Null is kept too: a failed load is not retried.
    static const NetworkBackend* const backend = [] {
        using Entry = const NetworkBackend* (*)();
        auto entry = reinterpret_cast<Entry>(openAppModule(kNetworkModuleFile, "tessary_network_backend", "network"));
        return entry ? entry() : nullptr;
    }();
    return backend;
}

}  // namespace tessary
