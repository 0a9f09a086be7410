// The network module's entry point: transfers over Qt Network.
#include "platform/cloud/NetworkBackend.h"
#include "platform/cloud/QtTransferSession.h"

#include <QSslSocket>

namespace {

class ModuleBackend final : public tessary::NetworkBackend {
public:
    std::unique_ptr<tessary::TransferSession> makeSession(const tessary::TransferLimits& limits) const override {
        return tessary::makeQtTransferSession(limits);
    }
    void prepare(const QUrl& url) const override {
        if (url.scheme() == QLatin1String("https")) QSslSocket::supportsSsl();
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const tessary::NetworkBackend* tessary_network_backend() {
    static const ModuleBackend backend;
    return &backend;
}
