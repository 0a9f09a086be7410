#pragma once

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

#include "core/CatalogueStream.h"
#include "platform/cloud/NetworkBackend.h"
#include "platform/cloud/OwnFiles.h"

namespace tessary {

// How a request ended, with its body when the server sent one to keep.
struct TransferOutcome : TransferEnd {
    std::unique_ptr<OwnTemporaryFile> file;  // the 200 body, written but not synced
    CatalogueStream catalogue;               // the body read as it passed
};

// Runs requests on a thread of its own: a body goes from the network to its file and is read
// as it comes, without passing through the main thread, which stays free to draw however large
// the catalogue is. One request at a time.
class TransferThread final : public QObject {
public:
    using Done = std::function<void(std::shared_ptr<TransferOutcome>)>;

    // A body is given up once it is longer than `limits` allow, or holds more than
    // `catalogueLimits` (the stream lets go of what it read at once).
    TransferThread(TransferLimits limits, CatalogueLimits catalogueLimits, QObject* parent = nullptr);
    // Gives up a transfer under way (its file is removed) and stops the thread.
    ~TransferThread() override;

    // Starts a request whose 200 body goes to `file`; `done` runs on this object's thread
    // once it has ended, unless this object is gone by then.
    void start(const TransferRequest& request, std::unique_ptr<OwnTemporaryFile> file, Done done);

private:
    class Worker;
    const CatalogueLimits catalogueLimits_;
    QThread thread_;
    Worker* worker_ = nullptr;  // lives on thread_, deleted there
};

}  // namespace tessary
