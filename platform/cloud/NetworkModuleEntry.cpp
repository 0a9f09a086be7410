// The network module's entry point: transfers over Qt Network.
#include "platform/cloud/NetworkBackend.h"
#include "platform/cloud/QtTransferSession.h"

namespace {

// Has no state of its own, so one instance can serve every caller.
class ModuleBackend final : public tessary::NetworkBackend {
public:
    std::unique_ptr<tessary::TransferSession> makeSession(const tessary::TransferLimits& limits) const override {
        return tessary::makeQtTransferSession(limits);
    }
};

}  // namespace

// C linkage and default visibility keep the plain name findable at run time. The backend is
// static, so callers never own or delete it.
extern "C" __attribute__((visibility("default"))) const tessary::NetworkBackend* tessary_network_backend() {
    static const ModuleBackend backend;
    return &backend;
}
