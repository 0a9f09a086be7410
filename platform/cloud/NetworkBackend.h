#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace tessary {

// When a transfer is given up on this side.
struct TransferLimits {
    qint64 maxBytes = 0;
    qint64 minimumBytesPerSecond = 0;
    std::chrono::milliseconds rateWindow{1};
};

// One GET, always from the network (no cache), conditional when validators are given.
struct TransferRequest {
    QUrl url;
    std::chrono::milliseconds timeout{0};
    QByteArray ifNoneMatch, ifModifiedSince;
};

// Where a 200 body goes as it comes; called on the transfer's thread.
class TransferBody {
public:
    virtual ~TransferBody() = default;
    // Whether a 200 body is kept at all.
    virtual bool keeps() const = 0;
    // Bytes kept so far.
    virtual qint64 size() const = 0;
    // The length the server announced.
    virtual void expectSize(qint64 bytes) = 0;
    // Keeps the next piece; returns why the body is given up (it could not be written, it
    // holds more than is ever kept), or nothing when it was kept.
    virtual std::optional<QString> take(std::string_view piece) = 0;
};

// How a transfer ended.
struct TransferEnd {
    bool http = false;  // an HTTP status came back
    int status = 0;
    int error = 0;         // Qt Network's error code; 0 for none
    QString errorName;     // the code's name, never a text that quotes the URL
    QString giveUpReason;  // set when this side gave the transfer up
    QByteArray etag, lastModified;
    bool http2 = false;
    bool chunked = false;
    bool delimited = false;  // a length, or a compressed stream that marks its own end
};

// Transfers one request at a time, on the thread that made it.
class TransferSession {
public:
    virtual ~TransferSession() = default;
    // Starts a request; `body` must last until `finished` has run or abort() is called.
    // Finishing runs on this thread, once, unless the transfer is aborted first.
    virtual void begin(const TransferRequest& request, TransferBody& body,
                       std::function<void(TransferEnd)> finished) = 0;
    // Drops the transfer under way, if any, without finishing it.
    virtual void abort() = 0;
};

}  // namespace tessary
