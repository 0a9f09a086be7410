#pragma once

#include "platform/cloud/NetworkBackend.h"

namespace tessary {

// Transfers over Qt Network (QNetworkAccessManager), made on and used from one thread.
std::unique_ptr<TransferSession> makeQtTransferSession(const TransferLimits& limits);

}  // namespace tessary
