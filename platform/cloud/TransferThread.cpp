#include "platform/cloud/TransferThread.h"

#include "platform/cloud/BackgroundPriority.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>

namespace tessary {

class TransferThread::Worker final : public QObject {
public:
    Worker(TransferLimits limits, TransferThread* owner) : limits_(limits), owner_(owner) {}
    ~Worker() override { abort(); }

    void begin(const QNetworkRequest& request, std::shared_ptr<TransferOutcome> outcome, Done done) {
        abort();
        if (!network_) {
            // Made here, on the thread that uses it.
            network_ = new QNetworkAccessManager(this);
            // Redirects are followed, but never from https to http. TLS peers are always
            // verified: no certificate error is ever ignored here.
            network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
            rateTimer_ = new QTimer(this);
            connect(rateTimer_, &QTimer::timeout, this, &Worker::checkRate);
        }
        outcome_ = std::move(outcome);
        done_ = std::move(done);
        receivedAtLastCheck_ = 0;
        QNetworkReply* reply = network_->get(request);
        // The body is taken as it comes, a bounded piece at a time.
        reply->setReadBufferSize(1 << 20);
        reply_ = reply;
        connect(reply, &QNetworkReply::readyRead, this, [this, reply] { onData(reply); });
        connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
        rateTimer_->start(std::max(limits_.rateWindow, std::chrono::milliseconds(1)));
    }

private:
    void abort() {
        if (rateTimer_) rateTimer_->stop();
        if (reply_) {
            reply_->disconnect(this);
            reply_->abort();
            reply_->deleteLater();
        }
        reply_ = nullptr;
        outcome_.reset();  // removes a body in progress
        done_ = nullptr;
    }

    void onData(QNetworkReply* reply) {
        if (reply != reply_ || !outcome_) return;
        // Only a 200 body is kept; other answers are judged by their status alone.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (outcome_->file && outcome_->file->size() == 0) {
            const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            if (length > 0 && length <= limits_.maxBytes) outcome_->catalogue.expectSize(std::size_t(length));
        }
        while (reply->bytesAvailable() > 0) {
            // What the reply holds, as one array: when that is a single buffer, as it is while
            // this thread keeps up, Qt hands that buffer over instead of copying it.
            const QByteArray piece = reply->read(reply->bytesAvailable());
            const char* const block = piece.constData();
            const qint64 n = piece.size();
            if (n <= 0) break;
            if (status != 200 || !outcome_->file) continue;
            if (outcome_->file->size() + n > limits_.maxBytes) {
                giveUp(QStringLiteral("larger than %1 bytes").arg(limits_.maxBytes));
                return;
            }
            if (!outcome_->file->write(block, n)) {
                giveUp(QStringLiteral("it could not be written to disk"));
                return;
            }
            outcome_->catalogue.feed(std::string_view(block, static_cast<std::size_t>(n)));
        }
    }

    void checkRate() {
        if (!reply_ || !outcome_ || !outcome_->file) {
            rateTimer_->stop();
            return;
        }
        const qint64 received = outcome_->file->size() + reply_->bytesAvailable();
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
        if (!reply_ || !outcome_ || !outcome_->giveUpReason.isEmpty()) return;
        outcome_->giveUpReason = reason;
        reply_->abort();  // finished follows, with OperationCanceledError
    }

    void onFinished(QNetworkReply* reply) {
        if (reply != reply_) return;
        rateTimer_->stop();
        if (outcome_->giveUpReason.isEmpty()) onData(reply);
        reply->deleteLater();
        reply_ = nullptr;
        std::shared_ptr<TransferOutcome> outcome = std::move(outcome_);
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        outcome->http = status.isValid();
        outcome->status = status.toInt();
        outcome->error = reply->error();
        outcome->etag = reply->rawHeader("ETag");
        outcome->lastModified = reply->rawHeader("Last-Modified");
        outcome->http2 = reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
        outcome->chunked = reply->rawHeader("Transfer-Encoding").toLower().contains("chunked");
        // Qt drops the length of a compressed body it has inflated.
        outcome->delimited = reply->header(QNetworkRequest::ContentLengthHeader).isValid() ||
                             reply->hasRawHeader("Content-Length") || reply->hasRawHeader("Content-Encoding");
        Done done = std::move(done_);
        done_ = nullptr;
        // Queued to the owner's thread; dropped with the owner if it is gone by then.
        QMetaObject::invokeMethod(
            owner_, [done = std::move(done), outcome] { done(outcome); }, Qt::QueuedConnection);
    }

    const TransferLimits limits_;
    TransferThread* const owner_;
    QNetworkAccessManager* network_ = nullptr;
    QTimer* rateTimer_ = nullptr;
    QPointer<QNetworkReply> reply_;
    std::shared_ptr<TransferOutcome> outcome_;
    Done done_;
    qint64 receivedAtLastCheck_ = 0;
};

TransferThread::TransferThread(TransferLimits limits, QObject* parent) : QObject(parent) {
    thread_.setObjectName(QStringLiteral("Catalogue transfers"));
    worker_ = new Worker(limits, this);
    worker_->moveToThread(&thread_);
    thread_.start();
    // Before the network access is made: the thread it starts for its connections inherits this.
    QMetaObject::invokeMethod(worker_, lowerCurrentThreadPriority, Qt::QueuedConnection);
}

TransferThread::~TransferThread() {
    // The worker, its network access and any transfer under way end on their own thread.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { delete worker; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

void TransferThread::start(const QNetworkRequest& request, std::unique_ptr<OwnTemporaryFile> file, Done done) {
    auto outcome = std::make_shared<TransferOutcome>();
    outcome->file = std::move(file);
    QMetaObject::invokeMethod(
        worker_,
        [worker = worker_, request, outcome, done = std::move(done)]() mutable {
            worker->begin(request, std::move(outcome), std::move(done));
        },
        Qt::QueuedConnection);
}

}  // namespace tessary
