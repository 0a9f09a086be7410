#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QThread>
#include <chrono>
#include <functional>
#include <memory>

#include "core/CatalogueStream.h"
#include "platform/cloud/OwnFiles.h"

namespace tessary {

// When a transfer is given up on this side.
struct TransferLimits {
    qint64 maxBytes = 0;
    qint64 minimumBytesPerSecond = 0;
    std::chrono::milliseconds rateWindow{1};
};

// How a request ended, with its body when the server sent one to keep.
struct TransferOutcome {
    std::unique_ptr<OwnTemporaryFile> file;  // the 200 body, written but not synced
    CatalogueStream catalogue;               // the body read as it passed
    bool http = false;                       // an HTTP status came back
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString giveUpReason;  // set when this side gave the transfer up
    QByteArray etag, lastModified;
    bool http2 = false;
    bool chunked = false;
    bool delimited = false;  // a length, or a compressed stream that marks its own end
};

// Runs requests on a thread of its own: a body goes from the network to its file and is read
// as it comes, without passing through the main thread, which stays free to draw however large
// the catalogue is. One request at a time.
class TransferThread final : public QObject {
public:
    using Done = std::function<void(std::shared_ptr<TransferOutcome>)>;

    explicit TransferThread(TransferLimits limits, QObject* parent = nullptr);
    // Gives up a transfer under way (its file is removed) and stops the thread.
    ~TransferThread() override;

    // Starts a request whose 200 body goes to `file`; `done` runs on this object's thread
    // once it has ended, unless this object is gone by then.
    void start(const QNetworkRequest& request, std::unique_ptr<OwnTemporaryFile> file, Done done);

private:
    class Worker;
    QThread thread_;
    Worker* worker_ = nullptr;  // lives on thread_, deleted there
};

}  // namespace tessary
