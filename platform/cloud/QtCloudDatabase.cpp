#include "platform/cloud/QtCloudDatabase.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/threads/BackgroundQueue.h"
#include "core/CatalogueIndex.h"
#include "core/CatalogueParser.h"
#include "core/CatalogueStream.h"
#include "platform/cloud/MappedTextSource.h"
#include "platform/cloud/TransferThread.h"
#include "platform/cloud/FreedMemory.h"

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
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("tessary"));
}

// True when the two files hold the same bytes (a source without validators that has not
// changed): then there is nothing to replace.
bool sameFiles(const QString& a, const QString& b) {
    QFile first(a), second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly) || first.size() != second.size())
        return false;
    constexpr qint64 kBlock = 1 << 20;
    while (!first.atEnd()) {
        const QByteArray x = first.read(kBlock);
        if (x.isEmpty() || x != second.read(kBlock)) return false;
    }
    return true;
}

// The document, named in logs without anything that may carry credentials.
QString sourceForLog(const QUrl& url) {
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment).toDisplayString();
}

}  // namespace

struct QtCloudDatabase::Download {
    std::shared_ptr<OwnTemporaryFile> file;      // written, not yet synced
    std::unique_ptr<CatalogueStream> catalogue;  // read as it was written
    Validators validators;
    bool store = false;          // may replace the copy
    bool compare = false;        // a copy exists to compare with
    bool mayBeCutShort = false;  // ended by the connection closing, with no length to check
    DataSnapshot snapshot;
    QString problem;          // why the document was not used, for the log
    bool wellFormed = false;  // parsed as JSON
    bool accepted = false;    // good enough to replace the copy
    bool stored = false;      // replaced the on-device copy
    bool unchanged = false;   // the same bytes as the on-device copy
    bool answered = false;    // waiting reads were given the words
    // What the copy's index is made of once the words have gone to the main thread: the
    // download's text, its key, and words of the worker's own (they share their texts).
    std::shared_ptr<const MappedTextSource> text;
    std::string indexKey;
    std::vector<Word> indexWords;
    std::string index;  // for the copy, once stored
};

// What the worker's jobs are given: copies of this object's settings, made once, and the way
// back to the main thread. A job never reads the object itself.
struct QtCloudDatabase::Work {
    CatalogueCopy copy;
    QUrl url;
    QString source;  // the URL as logs name it
    CatalogueLimits limits;
    qint64 maxDownloadBytes = 0;
    bool requireNamedWord = true;
    QString scratch;         // where a body that cannot become the copy goes
    BackgroundQueue* queue;  // runs the jobs; its replies reach the main thread
    // Replies, run on the main thread: a download's words are read, and it is dealt with.
    std::function<void(const std::shared_ptr<Download>&)> downloadRead;
    std::function<void(const std::shared_ptr<Download>&)> downloadStored;
};

// A read of the on-device copy, on the worker until done.
struct QtCloudDatabase::CopyRead {
    DataSnapshot snapshot;
    bool damaged = false;
    bool done = false;  // the worker's result has reached the main thread
    Callback onValue;   // who gets it; none yet for a read started ahead
};

class QtCloudDatabase::Reference final : public DatabaseReference {
public:
    explicit Reference(QtCloudDatabase* database) : database_(database) {}
    void keepSynced(bool on) override {
        if (database_) database_->keepSynced(on);
    }
    void observeSingleEvent(std::function<void(DataSnapshot)> onValue) override {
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
      worker_(std::make_unique<BackgroundQueue>("tessary-catalog")) {
    const QString scratch = QDir(QDir::tempPath()).filePath(QStringLiteral("tessary-catalogue"));
    work_ = std::make_shared<const Work>(
        Work{copy_, options_.url, sourceForLog(options_.url), options_.catalogueLimits, options_.maxDownloadBytes,
             options_.requireNamedWord, scratch, worker_.get(),
             [this](const std::shared_ptr<Download>& download) { onDownloadRead(download); },
             [this](const std::shared_ptr<Download>& download) { onDownloadStored(download); }});
    syncTimer_.setInterval(std::max(options_.syncInterval, 1ms));
    connect(&syncTimer_, &QTimer::timeout, this, &QtCloudDatabase::fetch);
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, &QtCloudDatabase::fetch);
    // A run that crashed or was killed mid-download left its file behind, a whole catalogue
    // perhaps; nothing else would ever remove it.
    worker_->post([copies = copy_.directory(), scratch] {
        removeAbandonedTemporaryFiles(copies);
        const QFileInfo scratchFile(scratch);
        removeAbandonedTemporaryFiles(scratchFile.absolutePath(), scratchFile.fileName());
    });
}

QtCloudDatabase::~QtCloudDatabase() {
    transfers_.reset();  // gives up a download in progress and removes its file
    worker_.reset();     // lets a running job finish; its replies not yet run go with it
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
        if (prefetched_) {
            // The read started ahead: answered when it is done, and never inside this call.
            auto read = std::move(prefetched_);
            prefetched_.reset();
            read->onValue = std::move(onValue);
            if (read->done) QTimer::singleShot(0, this, [this, read] { deliverCopyRead(read); });
            return;
        }
        readFromCopy(std::move(onValue));
        return;
    }
    waitingReads_.push_back(std::move(onValue));
    if (!retryTimer_.isActive()) fetch();
}

void QtCloudDatabase::prefetch() {
    if (!persistence_ || prefetched_ || referenceTaken_) return;
    if (!hasCopy_) {
        fetch();
        return;
    }
    prefetched_ = std::make_shared<CopyRead>();
    startCopyRead(prefetched_);
}

void QtCloudDatabase::readFromCopy(Callback onValue) {
    auto read = std::make_shared<CopyRead>();
    read->onValue = std::move(onValue);
    startCopyRead(read);
}

void QtCloudDatabase::startCopyRead(const std::shared_ptr<CopyRead>& read) {
    // Mapping, parsing and converting run on the worker, in turn with any replacement of the
    // copy; the main thread gets the words ready to use.
    auto delivered = [this, read] {
        read->done = true;
        if (read->onValue) deliverCopyRead(read);  // else kept for the first read
    };
    worker_->post([work = work_, read, delivered] {
        auto text = MappedTextSource::open(work->copy.bodyPath());
        QString problem = QStringLiteral("it cannot be read");
        if (text) {
            read->snapshot = readCopy(work->copy, text, work->limits);
            problem = QString::fromStdString(read->snapshot.problem());
        }
        // Only a catalogue is ever stored, so anything else was damaged outside the app.
        read->damaged = !read->snapshot.words();
        if (read->damaged) {
            qWarning().noquote() << "On-device copy of the catalogue from" << work->source << "set aside:" << problem;
            work->copy.setAsideDamaged();
            returnFreedMemory();
        }
        work->queue->reply(delivered);
    });
}

void QtCloudDatabase::deliverCopyRead(const std::shared_ptr<CopyRead>& read) {
    Callback onValue = std::move(read->onValue);
    read->onValue = nullptr;
    if (!onValue) return;
    if (!read->damaged) {
        onValue(std::move(read->snapshot));
        return;
    }
    copyWasDamaged();
    observeSingleEvent(std::move(onValue));  // now from the server
}

// On the worker: the copy's words from its index when that is sound, else from the copy
// itself, leaving a new index for the next launch.
DataSnapshot QtCloudDatabase::readCopy(const CatalogueCopy& copy, const std::shared_ptr<const MappedTextSource>& text,
                                       const CatalogueLimits& limits) {
    const std::string key = copy.indexKey();
    if (!key.empty()) {
        if (auto index = PaddedFileText::load(copy.indexPath())) {
            // The words point into the index from now on: it stays mapped while any of them
            // lives, and a new index only ever replaces it by a rename.
            const auto indexText = std::make_shared<const MappedTextSource>(std::move(*index));
            if (auto words = decodeCatalogueIndex(indexText, key, text)) {
                CatalogueReading reading;
                // The index holds the texts: a copy kept under other limits is held to these.
                if (auto over = overLimits(limits, words->size(), indexText->text().size())) {
                    reading.outcome = CatalogueReading::Outcome::tooLarge;
                    reading.problem = std::move(*over);
                } else {
                    reading.outcome = CatalogueReading::Outcome::catalogue;
                    reading.words = std::move(*words);
                }
                return DataSnapshot::fromReading(std::move(reading));
            }
        }
    }
    // Read a slice at a time, each let go once read: the copy is never all in memory at once.
    // Its recordings are read again when played.
    const std::string_view all = text->text();
    CatalogueStream stream(all.size(), limits);
    constexpr std::size_t kSlice = std::size_t(16) << 20;
    for (std::size_t at = 0; at < all.size() && stream.refusal().empty(); at += kSlice) {
        stream.feed(all.substr(at, kSlice));
        text->dropResidentPages(at, std::min(kSlice, all.size() - at));
    }
    DataSnapshot snapshot = DataSnapshot::fromReading(stream.finish(text));
    text->dropResidentPages();
    if (snapshot.words() && !key.empty()) copy.writeIndex(encodeCatalogueIndex(*snapshot.words(), *text, key));
    return snapshot;
}

void QtCloudDatabase::copyWasDamaged() {
    hasCopy_ = false;
    validators_ = {};
}

void QtCloudDatabase::fetch() {
    if (fetching_) return;  // the request under way serves every waiting read as well
    retryTimer_.stop();
    fetching_ = true;
    if (options_.url.isLocalFile() || options_.url.scheme() == QLatin1String("qrc")) {
        // On a later turn, as a request would be: a read started in this turn is answered from
        // the copy as it was at launch, not from the refreshed one.
        QTimer::singleShot(0, this, &QtCloudDatabase::fetchLocal);
        return;
    }
    bool store = persistence_;
    std::unique_ptr<OwnTemporaryFile> file = store ? copy_.beginDownload() : nullptr;
    if (!file) {
        // Without persistence (or a usable folder for the copy) the body still goes to a file,
        // only not one that can become the copy.
        store = false;
        file = std::make_unique<OwnTemporaryFile>(work_->scratch);
    }
    TransferRequest request{options_.url, options_.transferTimeout, {}, {}};
    if (persistence_ && hasCopy_ && !validators_.empty()) {
        request.ifNoneMatch = validators_.etag;
        request.ifModifiedSince = validators_.lastModified;
    }
    if (!transfers_)
        transfers_ = std::make_unique<TransferThread>(
            TransferLimits{options_.maxDownloadBytes, options_.minimumBytesPerSecond, options_.rateWindow},
            options_.catalogueLimits);
    transfers_->start(request, std::move(file), [this, store](std::shared_ptr<TransferOutcome> transfer) {
        onTransferFinished(transfer, store);
    });
}

void QtCloudDatabase::fetchLocal() {
    // A local file or a resource is copied into a file of ours on the worker: words point into
    // that file, which nobody else can change or cut short under them.
    auto download = std::make_shared<Download>();
    download->store = persistence_;
    download->compare = persistence_ && hasCopy_;
    worker_->post([work = work_, download, known = validators_] { copyLocal(*work, download, known); });
}

void QtCloudDatabase::copyLocal(const Work& work, const std::shared_ptr<Download>& download, const Validators& known) {
    const QUrl& url = work.url;
    const QString path = url.isLocalFile() ? url.toLocalFile() : QStringLiteral(":") + url.path();
    if (url.isLocalFile()) {
        // A local file offers no conditional request; its size and modification time stand for one.
        const QFileInfo info(path);
        download->validators = {QByteArray("file:") + QByteArray::number(info.size()) + ':' +
                                    QByteArray::number(info.lastModified().toMSecsSinceEpoch()),
                                {}};
    }
    auto finishOnMain = [&work, download] {
        work.queue->reply([stored = work.downloadStored, download] { stored(download); });
    };
    if (download->compare && !download->validators.empty() && download->validators == known) {
        download->unchanged = true;
        download->wellFormed = true;
        finishOnMain();
        return;
    }
    std::unique_ptr<OwnTemporaryFile> file = download->store ? work.copy.beginDownload() : nullptr;
    if (!file) {
        download->store = false;
        file = std::make_unique<OwnTemporaryFile>(work.scratch);
    }
    download->catalogue =
        std::make_unique<CatalogueStream>(std::size_t(std::max<qint64>(QFileInfo(path).size(), 0)), work.limits);
    QFile input(path);
    bool complete = file->isOpen() && QFileInfo(path).isFile() && input.open(QIODevice::ReadOnly);
    if (complete) {
        if (input.size() <= work.maxDownloadBytes) file->reserve(input.size());
        QByteArray block(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 n = input.read(block.data(), block.size());
            if (n < 0) complete = false;
            if (n <= 0) break;
            if (file->size() + n > work.maxDownloadBytes) {
                download->problem = QStringLiteral("larger than %1 bytes").arg(work.maxDownloadBytes);
                complete = false;
                break;
            }
            if (!file->write(block.constData(), n)) {
                complete = false;
                break;
            }
            download->catalogue->feed(std::string_view(block.constData(), static_cast<std::size_t>(n)));
            if (const std::string& refusal = download->catalogue->refusal(); !refusal.empty()) {
                download->problem = QString::fromStdString(refusal);
                complete = false;
                break;
            }
        }
    }
    if (!complete) {
        if (download->problem.isEmpty()) download->problem = QStringLiteral("it cannot be read");
        file.reset();
        download->catalogue.reset();
        returnFreedMemory();
        finishOnMain();  // not well-formed: a waiting read retries
        return;
    }
    download->file = std::move(file);
    finishDownload(work, download);
}

void QtCloudDatabase::onTransferFinished(const std::shared_ptr<TransferOutcome>& transfer, bool store) {
    const bool http = transfer->http;
    const int status = transfer->status;

    if (status == 401 || status == 403) {
        // A refused read is never answered, and not logged either.
        waitingReads_.clear();
        finishFetch(SyncResult::Refused);
        return;
    }
    if (status == 304) {
        if (hasCopy_) {
            finishFetch(SyncResult::NotModified);
            auto reads = std::move(waitingReads_);
            waitingReads_.clear();
            for (auto& read : reads) readFromCopy(std::move(read));
            return;
        }
        validators_ = {};  // the copy it refers to is gone: ask for the whole document again
    }
    const bool failed =
        status == 304 || transfer->error != 0 || !transfer->giveUpReason.isEmpty() || (http && status != 200);
    if (failed || !transfer->file) {
        QString reason;
        if (!transfer->giveUpReason.isEmpty())
            reason = transfer->giveUpReason;
        else if (http && status != 200)
            reason = QStringLiteral("the server answered %1").arg(status);
        else if (failed)
            reason = transfer->errorName;
        else
            reason = QStringLiteral("the transfer was lost");
        logNotUsed(reason);
        // A body given up is let go on the worker, never here: removing a file of hundreds of
        // megabytes, and what the stream read of it, would hold up the window. The fetch ends
        // once they are gone.
        auto failed = [this] {
            finishFetch(SyncResult::Failed);
            if (!waitingReads_.empty()) scheduleRetry();
        };
        worker_->post([queue = worker_.get(), transfer, failed] {
            transfer->file.reset();
            transfer->catalogue = CatalogueStream();
            returnFreedMemory();
            queue->reply(failed);
        });
        return;
    }

    auto download = std::make_shared<Download>();
    download->validators = {headerSafe(transfer->etag), headerSafe(transfer->lastModified)};
    download->store = store;
    download->compare = persistence_ && hasCopy_;
    // Over HTTP/1 a body with neither a length nor chunks ends when the connection closes, so
    // a connection dropped after a few entries looks like a clean end: such a body may answer
    // a read but never replaces the copy.
    download->mayBeCutShort = http && !transfer->http2 && !transfer->chunked && !transfer->delimited;
    download->file = std::move(transfer->file);
    download->catalogue = std::make_unique<CatalogueStream>(std::move(transfer->catalogue));
    worker_->post([work = work_, download] { finishDownload(*work, download); });
}

// On the worker: the words go to the main thread as soon as they are read; making their index
// and flushing a large body to the disk come after, and the copy is replaced only then.
void QtCloudDatabase::finishDownload(const Work& work, const std::shared_ptr<Download>& download) {
    readDownload(work, *download);
    work.queue->reply([read = work.downloadRead, download] { read(download); });
    if (!download->indexWords.empty())
        download->index = encodeCatalogueIndex(download->indexWords, *download->text, download->indexKey);
    download->indexWords = {};
    download->text.reset();
    storeDownload(work, *download);
    work.queue->reply([stored = work.downloadStored, download] { stored(download); });
}

// On the worker: compares a finished download with the copy and reads it. Its entries were
// converted as they arrived; its recordings stay in the file.
void QtCloudDatabase::readDownload(const Work& work, Download& download) {
    download.unchanged = download.compare && sameFiles(download.file->path(), work.copy.bodyPath());
    if (download.unchanged) {
        download.wellFormed = true;
        download.file.reset();
        return;
    }
    auto text = MappedTextSource::open(download.file->path());
    if (!text) {
        download.problem = QStringLiteral("it cannot be read");
        download.file.reset();
        return;
    }
    if (download.catalogue) {
        download.snapshot = DataSnapshot::fromReading(download.catalogue->finish(text));
        download.catalogue.reset();
    } else {
        download.snapshot = DataSnapshot::fromSource(text);
        text->dropResidentPages();  // recordings are read again when played
    }
    download.wellFormed = download.snapshot.hasValue();
    const auto& words = download.snapshot.words();
    if (!words) {
        download.problem = QString::fromStdString(download.snapshot.problem());
    } else if (work.requireNamedWord && !isUsableCatalogue(*words)) {
        download.problem = QStringLiteral("it has no word with a name");
    } else if (download.mayBeCutShort) {
        download.problem = QStringLiteral("the transfer ended without a length, so it may be cut short");
    } else {
        download.accepted = true;
    }
    if (download.accepted && download.store) {
        // Renaming keeps the file's identity, so its index can be made before it is the copy.
        // Copying the words takes a fraction of the time making the index does, which then
        // need not hold them up.
        download.indexKey = CatalogueCopy::indexKeyOf(download.file->path());
        if (!download.indexKey.empty()) {
            download.indexWords = *words;
            download.text = text;
        }
    } else {
        download.file.reset();  // an unused download is removed; the words keep its mapping
    }
}

// On the worker: puts an accepted download in place of the copy, with its index.
void QtCloudDatabase::storeDownload(const Work& work, Download& download) {
    if (!download.file) return;
    if (!download.file->finish()) {
        qWarning().noquote() << "Catalogue from" << work.source
                             << "not kept on this device: it could not be written to disk";
    } else {
        download.stored = work.copy.commit(*download.file, download.validators);
        if (!download.stored)
            qWarning().noquote() << "Catalogue from" << work.source
                                 << "not kept on this device: it could not take the old copy's place";
    }
    if (download.stored && !download.index.empty()) work.copy.writeIndex(download.index);
    download.index.clear();
    download.file.reset();
}

void QtCloudDatabase::onDownloadRead(const std::shared_ptr<Download>& download) {
    if (!download->wellFormed || download->unchanged) return;
    download->answered = true;
    answerWaitingReads(std::move(download->snapshot));
}

void QtCloudDatabase::onDownloadStored(const std::shared_ptr<Download>& download) {
    if (download->stored) {
        hasCopy_ = true;
        validators_ = download->validators;
    }
    if (!download->unchanged && !download->accepted) {
        logNotUsed(download->problem);
        returnMemoryLater();
    }
    if (!download->wellFormed) {
        finishFetch(SyncResult::Rejected);
        if (!waitingReads_.empty()) scheduleRetry();
        return;
    }
    nextRetry_ = options_.firstRetry;
    finishFetch(download->unchanged  ? SyncResult::NotModified
                : download->accepted ? SyncResult::Updated
                                     : SyncResult::Rejected);
    // Reads that came after the words were handed out: from the copy when there is one, else
    // from the server again.
    if (waitingReads_.empty()) return;
    if (hasCopy_) {
        auto reads = std::move(waitingReads_);
        waitingReads_.clear();
        for (auto& read : reads) readFromCopy(std::move(read));
    } else {
        fetch();
    }
}

void QtCloudDatabase::logNotUsed(const QString& reason) const {
    qWarning().noquote() << "Catalogue from" << sourceForLog(options_.url) << "not used:" << reason
                         << (hasCopy_ ? "(the copy on this device is kept)" : "");
}

// A download not used held memory the allocator keeps unless told: returned on the worker.
void QtCloudDatabase::returnMemoryLater() {
    worker_->post([] { returnFreedMemory(); });
}

void QtCloudDatabase::finishFetch(SyncResult result) {
    fetching_ = false;
    emit fetchFinished(result);
}

void QtCloudDatabase::answerWaitingReads(DataSnapshot snapshot) {
    auto reads = std::move(waitingReads_);
    waitingReads_.clear();
    for (std::size_t i = 0; i < reads.size(); ++i) reads[i](i + 1 == reads.size() ? std::move(snapshot) : snapshot);
}

void QtCloudDatabase::scheduleRetry() {
    const auto delay = nextRetry_;
    nextRetry_ = std::min(nextRetry_ * 2, std::max(options_.maxRetry, options_.firstRetry));
    retryTimer_.start(delay);
    emit readRetryScheduled(delay.count());
}

}  // namespace tessary
