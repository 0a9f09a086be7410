#include "platform/cloud/QtTransferSession.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace tessary {

namespace {

QString networkErrorName(QNetworkReply::NetworkError error) {
    // The enum's name, never errorString(), which quotes the whole URL.
    const char* key = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    // valueToKey() gives null for a value the enum does not declare, so the bare number is used
    // instead.
    return key ? QString::fromLatin1(key) : QString::number(int(error));
}

// The body length a reply announces: its Content-Length when that is one whole number of
// bytes. A negative, signed, overflowing or listed value is no length at all: Qt then reads the
// body to the connection's close, like one that announced none.
std::optional<qint64> announcedLength(const QNetworkReply& reply) {
    if (!reply.hasRawHeader("Content-Length")) return std::nullopt;
    const QByteArray value = reply.rawHeader("Content-Length").trimmed();
    if (value.isEmpty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 length = value.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return length;
}

class QtTransferSession final : public QObject, public TransferSession {
public:
    explicit QtTransferSession(const TransferLimits& limits) : limits_(limits) {
        // Redirects are followed, but never from https to http. TLS peers are always verified:
        // no certificate error is ever ignored here.
        network_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        connect(&rateTimer_, &QTimer::timeout, this, &QtTransferSession::checkRate);
    }
    ~QtTransferSession() override { abort(); }

    // Replaces a transfer still running, whose callback is then never called. The body is held by
    // plain pointer and must stay alive until finished is called or abort() returns.
    void begin(const TransferRequest& request, TransferBody& body, std::function<void(TransferEnd)> finished) override {
        abort();
        QNetworkRequest qtRequest(request.url);
        // Qt takes an int of milliseconds here, so a longer timeout is clamped rather than wrapped
        // to a negative value.
        qtRequest.setTransferTimeout(static_cast<int>(std::min<qint64>(request.timeout.count(), INT32_MAX)));
        qtRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        if (!request.ifNoneMatch.isEmpty()) qtRequest.setRawHeader("If-None-Match", request.ifNoneMatch);
        if (!request.ifModifiedSince.isEmpty()) qtRequest.setRawHeader("If-Modified-Since", request.ifModifiedSince);
        body_ = &body;
        finished_ = std::move(finished);
        end_ = {};
        receivedAtLastCheck_ = 0;
        QNetworkReply* reply = network_.get(qtRequest);
        // The body is taken as it comes, a bounded piece at a time.
        reply->setReadBufferSize(1 << 20);
        reply_ = reply;
        connect(reply, &QNetworkReply::readyRead, this, [this, reply] { onData(reply); });
        connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
        // A zero window would make the timer fire on each pass of the event loop, hence the floor
        // of 1 ms.
        rateTimer_.start(std::max(limits_.rateWindow, std::chrono::milliseconds(1)));
    }

    void abort() override {
        rateTimer_.stop();
        if (reply_) {
            // Disconnecting comes first because aborting a reply emits finished, which would
            // otherwise reach onFinished() and call the callback.
            reply_->disconnect(this);
            reply_->abort();
            reply_->deleteLater();
        }
        reply_ = nullptr;
        body_ = nullptr;
        finished_ = nullptr;
    }

private:
    void onData(QNetworkReply* reply) {
        if (reply != reply_ || !body_) return;
        // Only a 200 body is kept; other answers are judged by their status alone.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status == 200 && body_->keeps() && body_->size() == 0) {
            const qint64 length = announcedLength(*reply).value_or(0);
            if (length > 0 && length <= limits_.maxBytes) body_->expectSize(length);
        }
        while (reply->bytesAvailable() > 0) {
            // What the reply holds, as one array: when that is a single buffer, as it is while
            // this thread keeps up, Qt hands that buffer over instead of copying it.
            const QByteArray piece = reply->read(reply->bytesAvailable());
            const qint64 n = piece.size();
            if (n <= 0) break;
            if (status != 200 || !body_->keeps()) continue;
            if (body_->size() + n > limits_.maxBytes) {
                giveUp(QStringLiteral("larger than %1 bytes").arg(limits_.maxBytes));
                return;
            }
            if (const auto refused = body_->take(std::string_view(piece.constData(), static_cast<std::size_t>(n)))) {
                giveUp(*refused);
                return;
            }
        }
    }

    void checkRate() {
        if (!reply_ || !body_ || !body_->keeps()) {
            rateTimer_.stop();
            return;
        }
        // Bytes still waiting in the reply count as received. At 1024 bytes per second and a 30 s
        // window, each check needs 30720 bytes more than the last one.
        const qint64 received = body_->size() + reply_->bytesAvailable();
        const double seconds = std::chrono::duration<double>(limits_.rateWindow).count();
        if (double(received - receivedAtLastCheck_) < double(limits_.minimumBytesPerSecond) * seconds) {
            giveUp(QStringLiteral("slower than %1 bytes per second over %2 s")
                       .arg(limits_.minimumBytesPerSecond)
                       .arg(seconds));
            return;
        }
        receivedAtLastCheck_ = received;
    }

    void giveUp(const QString& reason) {
        // The first reason stands; later ones are dropped.
        if (!reply_ || !end_.giveUpReason.isEmpty()) return;
        end_.giveUpReason = reason;
        reply_->abort();  // finished follows, with OperationCanceledError
    }

    void onFinished(QNetworkReply* reply) {
        if (reply != reply_) return;
        rateTimer_.stop();
        if (end_.giveUpReason.isEmpty()) onData(reply);
        reply->deleteLater();
        reply_ = nullptr;
        body_ = nullptr;
        TransferEnd end = std::move(end_);
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        end.http = status.isValid();
        end.status = status.toInt();
        end.error = int(reply->error());
        if (reply->error() != QNetworkReply::NoError) end.errorName = networkErrorName(reply->error());
        end.etag = reply->rawHeader("ETag");
        end.lastModified = reply->rawHeader("Last-Modified");
        end.http2 = reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
        end.chunked = reply->rawHeader("Transfer-Encoding").toLower().contains("chunked");
        // Qt drops the length of a compressed body it has inflated, whose stream marks its own
        // end. A malformed length delimits nothing.
        end.delimited = announcedLength(*reply) || reply->hasRawHeader("Content-Encoding");
        auto finished = std::move(finished_);
        finished_ = nullptr;
        if (finished) finished(std::move(end));
    }

    const TransferLimits limits_;
    QNetworkAccessManager network_;
    QTimer rateTimer_;
    QPointer<QNetworkReply> reply_;
    TransferBody* body_ = nullptr;
    std::function<void(TransferEnd)> finished_;
    TransferEnd end_;
    qint64 receivedAtLastCheck_ = 0;
};

}  // namespace

// The session holds a timer and a network manager, so it must be created and used on one thread
// with a running event loop.
std::unique_ptr<TransferSession> makeQtTransferSession(const TransferLimits& limits) {
    return std::make_unique<QtTransferSession>(limits);
}

}  // namespace tessary
