#pragma once

#include "platform/cloud/NetworkBackend.h"

namespace tessary {

// The file the network module is loaded from, found on the executable's library path.
inline constexpr const char* kNetworkModuleFile = "libtessary-network.so";

// Loads the network module the first time it is asked for, on the calling thread, and gives
// its backend; null when it or one of its libraries is missing (said once on stderr), and then
// every transfer fails. Callers on other threads meanwhile wait for the same answer.
const NetworkBackend* loadNetworkModule();

}  // namespace tessary
