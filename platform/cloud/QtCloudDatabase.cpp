#include "QtCloudDatabase.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <algorithm>
#include <cstring>

#include "BackgroundQueue.h"
#include "CatalogueParser.h"
#include "PaddedFileText.h"

namespace tessary {

using namespace std::chrono_literals;

namespace {

// A validator goes back to the server as a header, so only plain visible ASCII is kept.
QByteArray headerSafe(const QByteArray& value) {
    if (value.size() > 1024) return {};
    for (char c : value)
        if (c < 0x20 || c > 0x7e) return {};
    return value;
}

QString dataDirectoryOrDefault(const QString& directory) {
    if (!directory.isEmpty()) return directory;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("tessary"));
}

// True when the file already holds exactly these bytes (a source without validators that
// has not changed): then there is nothing to write.
bool sameAsFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes.size()) return false;
    constexpr qint64 kBlock = 1 << 20;
    for (qint64 offset = 0; offset < bytes.size(); offset += kBlock) {
        const QByteArray block = file.read(kBlock);
        if (block.isEmpty() || std::memcmp(block.constData(), bytes.constData() + offset, static_cast<std::size_t>(block.size())) != 0) return false;
    }
    return true;
}

}  // namespace

struct QtCloudDatabase::Download {
    Validators validators;
    DataSnapshot snapshot;
    bool wellFormed = false;  // parsed as JSON
    bool accepted = false;    // has the catalogue's shape
    bool stored = false;      // replaced the on-device copy
    bool unchanged = false;   // the same bytes as the on-device copy
};

class QtCloudDatabase::Reference final : public DatabaseReference {
public:
    explicit Reference(QtCloudDatabase* database) : database_(database) {}
    void keepSynced(bool on) override {
        if (database_) database_->keepSynced(on);
    }
    void observeSingleEvent(std::function<void(const DataSnapshot&)> onValue) override {
        if (database_) database_->observeSingleEvent(std::move(onValue));  // else never answered
    }

private:
    QPointer<QtCloudDatabase> database_;
};

QtCloudDatabase::QtCloudDatabase(CloudDatabaseOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      copy_(QDir(dataDirectoryOrDefault(options_.dataDirectory)).filePath(QStringLiteral("catalogue-copies")),
            options_.url),
      nextRetry_(options_.firstRetry),
      worker_(std::make_unique<BackgroundQueue>()) {
    // Redirects are followed, but never from https to http. TLS peers are always verified:
    // no certificate error is ever ignored here.
    network_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    syncTimer_.setInterval(std::max(options_.syncInterval, 1ms));
    connect(&syncTimer_, &QTimer::timeout, this, &QtCloudDatabase::fetch);
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, &QtCloudDatabase::fetch);
}

QtCloudDatabase::~QtCloudDatabase() {
    worker_.reset();  // lets a running job finish; its queued result dies with this object
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

bool QtCloudDatabase::setPersistenceEnabled(bool enabled) {
    if (referenceTaken_) return false;
    persistence_ = enabled;
    hasCopy_ = enabled && copy_.exists();
    validators_ = hasCopy_ ? copy_.readValidators() : Validators{};
    validators_.etag = headerSafe(validators_.etag);
    validators_.lastModified = headerSafe(validators_.lastModified);
    return true;
}

std::shared_ptr<DatabaseReference> QtCloudDatabase::rootReference() {
    referenceTaken_ = true;
    return std::make_shared<Reference>(this);
}

void QtCloudDatabase::keepSynced(bool on) {
    if (!on) {
        syncTimer_.stop();
        return;
    }
    if (!persistence_ || syncTimer_.isActive()) return;  // nothing to mirror into
    syncTimer_.start();
    fetch();
}

void QtCloudDatabase::observeSingleEvent(Callback onValue) {
    if (!onValue) return;
    if (persistence_ && hasCopy_) {
        readFromCopy(std::move(onValue));
        return;
    }
    waitingReads_.push_back(std::move(onValue));
    if (!retryTimer_.isActive()) fetch();
}

void QtCloudDatabase::readFromCopy(Callback onValue) {
    // Loading and parsing run on the worker, in turn with any replacement of the copy.
    worker_->post([this, copy = copy_, onValue = std::move(onValue)] {
        auto snapshot = std::make_shared<DataSnapshot>();
        if (auto text = PaddedFileText::load(copy.bodyPath())) *snapshot = DataSnapshot::fromPaddedText(text->text());
        // Only a catalogue is ever stored, so anything else was damaged outside the app.
        const bool damaged = !hasCatalogueShape(snapshot->value());
        if (damaged) copy.setAsideDamaged();
        QMetaObject::invokeMethod(
            this,
            [this, snapshot, damaged, onValue]() mutable {
                if (!damaged) {
                    onValue(*snapshot);
                    releaseOnWorker(std::move(snapshot));
                    return;
                }
                copyWasDamaged();
                observeSingleEvent(onValue);  // now from the server
            },
            Qt::QueuedConnection);
    });
}

void QtCloudDatabase::releaseOnWorker(std::shared_ptr<DataSnapshot> snapshot) {
    // Freeing a large parsed document takes a while: the worker does it, not the main thread.
    worker_->post([snapshot = std::move(snapshot)]() mutable { snapshot.reset(); });
}

void QtCloudDatabase::copyWasDamaged() {
    hasCopy_ = false;
    validators_ = {};
}

void QtCloudDatabase::fetch() {
    if (fetching_) return;  // the request under way serves every waiting read as well
    retryTimer_.stop();
    fetching_ = true;
    QNetworkRequest request(options_.url);
    request.setTransferTimeout(static_cast<int>(std::min<qint64>(options_.transferTimeout.count(), INT32_MAX)));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    const bool conditional = persistence_ && hasCopy_ && !validators_.empty();
    if (conditional) {
        if (!validators_.etag.isEmpty()) request.setRawHeader("If-None-Match", validators_.etag);
        if (!validators_.lastModified.isEmpty()) request.setRawHeader("If-Modified-Since", validators_.lastModified);
    }
    QNetworkReply* reply = network_.get(request);
    reply_ = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onReplyFinished(reply); });
}

void QtCloudDatabase::onReplyFinished(QNetworkReply* reply) {
    reply->deleteLater();
    reply_ = nullptr;
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool http = statusAttribute.isValid();
    const int status = statusAttribute.toInt();

    if (status == 401 || status == 403) {
        // A refused read is never answered, and not logged either.
        waitingReads_.clear();
        finishFetch(SyncResult::Refused);
        return;
    }
    Validators validators{headerSafe(reply->rawHeader("ETag")), headerSafe(reply->rawHeader("Last-Modified"))};
    // A local file offers no conditional request; its size and modification time stand for one.
    if (options_.url.isLocalFile()) {
        const QFileInfo file(options_.url.toLocalFile());
        validators = {QByteArray("file:") + QByteArray::number(file.size()) + ':' +
                          QByteArray::number(file.lastModified().toMSecsSinceEpoch()),
                      {}};
    }
    const bool unchangedFile = !http && reply->error() == QNetworkReply::NoError && hasCopy_ &&
                               !validators.empty() && validators == validators_;
    if (status == 304 || unchangedFile) {
        if (hasCopy_) {
            finishFetch(SyncResult::NotModified);
            auto reads = std::move(waitingReads_);
            waitingReads_.clear();
            for (auto& read : reads) readFromCopy(std::move(read));
            return;
        }
        validators_ = {};  // the copy it refers to is gone: ask for the whole document again
    }
    if (status == 304 || reply->error() != QNetworkReply::NoError || (http && status != 200)) {
        finishFetch(SyncResult::Failed);
        if (!waitingReads_.empty()) scheduleRetry();
        return;
    }

    auto download = std::make_shared<Download>();
    download->validators = validators;
    const bool store = persistence_;
    const bool compare = persistence_ && hasCopy_;
    worker_->post([this, body = reply->readAll(), download, store, compare, copy = copy_]() mutable {
        download->unchanged = compare && sameAsFile(copy.bodyPath(), body);
        std::unique_ptr<CatalogueCopy::Replacement> replacement;
        if (store && !download->unchanged) {
            replacement = copy.beginReplacement();
            replacement->write(body.constData(), body.size());
        }
        simdjson::padded_string text(body.constData(), static_cast<std::size_t>(body.size()));
        body = QByteArray();
        download->snapshot = DataSnapshot::fromJson(std::move(text));
        download->wellFormed = download->snapshot.value().has_value();
        download->accepted = download->wellFormed && hasCatalogueShape(download->snapshot.value());
        if (replacement && download->accepted) download->stored = replacement->commit(download->validators);
        replacement.reset();  // unfinished: the old copy stays as it was
        QMetaObject::invokeMethod(
            this, [this, download]() mutable { onDownloadParsed(std::move(download)); }, Qt::QueuedConnection);
    });
}

void QtCloudDatabase::onDownloadParsed(std::shared_ptr<Download> download) {
    if (download->stored) {
        hasCopy_ = true;
        validators_ = download->validators;
    }
    if (!download->wellFormed) {
        finishFetch(SyncResult::Rejected);
        if (!waitingReads_.empty()) scheduleRetry();
        return;
    }
    nextRetry_ = options_.firstRetry;
    finishFetch(download->unchanged ? SyncResult::NotModified
                : download->accepted  ? SyncResult::Updated
                                      : SyncResult::Rejected);
    answerWaitingReads(download->snapshot);
    worker_->post([download = std::move(download)]() mutable { download.reset(); });
}

void QtCloudDatabase::finishFetch(SyncResult result) {
    fetching_ = false;
    emit fetchFinished(result);
}

void QtCloudDatabase::answerWaitingReads(const DataSnapshot& snapshot) {
    auto reads = std::move(waitingReads_);
    waitingReads_.clear();
    for (auto& read : reads) read(snapshot);
}

void QtCloudDatabase::scheduleRetry() {
    const auto delay = nextRetry_;
    nextRetry_ = std::min(nextRetry_ * 2, std::max(options_.maxRetry, options_.firstRetry));
    retryTimer_.start(delay);
    emit readRetryScheduled(delay.count());
}

}  // namespace tessary
