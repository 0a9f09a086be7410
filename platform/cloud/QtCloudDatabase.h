#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/cloud/CatalogueCopy.h"
#include "core/CloudDatabase.h"

namespace tessary {

class BackgroundQueue;
class MappedTextSource;
class TransferThread;
struct TransferOutcome;

struct CloudDatabaseOptions {
    // The document at the root: https://, http://, file:// or qrc:.
    QUrl url;
    // Where the on-device copy lives (a folder is made inside it); empty: $XDG_DATA_HOME/tessary.
    QString dataDirectory;
    // Keep-synced refreshes the copy this often after the first refresh at start.
    std::chrono::milliseconds syncInterval = std::chrono::hours(1);
    // A waiting read retries after firstRetry, doubling each time up to maxRetry.
    std::chrono::milliseconds firstRetry = std::chrono::seconds(1);
    std::chrono::milliseconds maxRetry = std::chrono::minutes(1);
    // A transfer that receives nothing for this long is given up (and retried).
    std::chrono::milliseconds transferTimeout = std::chrono::seconds(30);
    // A download that grows past this many bytes is given up.
    qint64 maxDownloadBytes = qint64(1) << 30;
    // A document with more words or text than this is given up as soon as it passes them,
    // downloaded or read from the copy, and what was read of it is let go at once.
    CatalogueLimits catalogueLimits;
    // A transfer that receives fewer than minimumBytesPerSecond on average over a whole
    // rateWindow is given up: a server dripping bytes must not hold a refresh forever.
    qint64 minimumBytesPerSecond = 1024;
    std::chrono::milliseconds rateWindow = std::chrono::seconds(30);
    // A document replaces the copy only when it gives at least one word with a name, so a
    // server cannot empty the catalogue. A feed of other records (messages) turns this off
    // and still needs an array of objects.
    bool requireNamedWord = true;
};

// The cloud database of the app: one JSON document at a URL, mirrored on the device.
//
// A single read is answered from the on-device copy when there is one, otherwise from the
// server; while the server cannot be reached (or answers with anything but a well-formed
// document) the read waits and retries with a capped back-off. A read the server refuses
// (401, 403) is never answered, and nothing is logged. Keep-synced refreshes the copy at once
// and then on an interval with conditional requests. A body is streamed to a file beside the
// copy, never held in memory, within a size cap and a rate floor; it replaces the copy
// atomically, and only when it arrived whole and is a catalogue with at least one named word.
// A document that is not used is named in one log line with the reason (the URL without its
// credentials). Files are read, parsed and converted into words on a worker (a BackgroundQueue),
// whose jobs see copies of what they need, never this object; their results come back as the
// queue's replies. Callbacks run on the thread that owns this object (the main thread), never
// inside a call, and hand over ready words.
class QtCloudDatabase final : public QObject, public CloudDatabase {
    Q_OBJECT
public:
    enum class SyncResult { Updated, NotModified, Refused, Rejected, Failed };
    Q_ENUM(SyncResult)

    explicit QtCloudDatabase(CloudDatabaseOptions options, QObject* parent = nullptr);
    ~QtCloudDatabase() override;

    // On-device persistence, off until switched on. It can only change before the first
    // reference is taken; a later call changes nothing and returns false.
    bool setPersistenceEnabled(bool enabled);
    bool isPersistenceEnabled() const { return persistence_; }

    std::shared_ptr<DatabaseReference> rootReference() override;

    // Starts reading the catalogue at once, ahead of the first read, so that its words are
    // ready, or nearly, when a screen asks for them: the on-device copy when there is one
    // (the first read then takes the result), else the request to the server (which every
    // read waits on). Only with persistence on and before the first reference.
    void prefetch();

    // Where the copy of this URL is kept (for tools and tests).
    const CatalogueCopy& onDeviceCopy() const { return copy_; }

signals:
    // After each request to the server (keep-synced or for a waiting read) has been dealt with.
    void fetchFinished(tessary::QtCloudDatabase::SyncResult result);
    // A waiting read will ask the server again after delayMs.
    void readRetryScheduled(qint64 delayMs);

private:
    class Reference;
    using Callback = std::function<void(DataSnapshot)>;
    struct Download;
    struct CopyRead;
    struct Work;

    void keepSynced(bool on);
    void observeSingleEvent(Callback onValue);

    void readFromCopy(Callback onValue);
    void startCopyRead(const std::shared_ptr<CopyRead>& read);
    void deliverCopyRead(const std::shared_ptr<CopyRead>& read);
    void copyWasDamaged();
    static DataSnapshot readCopy(const CatalogueCopy& copy, const std::shared_ptr<const MappedTextSource>& text,
                                 const CatalogueLimits& limits);
    void fetch();
    void fetchLocal();
    void onTransferFinished(const std::shared_ptr<TransferOutcome>& transfer, bool store);
    // On the worker, with only what `work` holds.
    static void copyLocal(const Work& work, const std::shared_ptr<Download>& download, const Validators& known);
    static void readDownload(const Work& work, Download& download);
    static void storeDownload(const Work& work, Download& download);
    static void finishDownload(const Work& work, const std::shared_ptr<Download>& download);
    void onDownloadRead(const std::shared_ptr<Download>& download);
    void onDownloadStored(const std::shared_ptr<Download>& download);
    void finishFetch(SyncResult result);
    void answerWaitingReads(DataSnapshot snapshot);
    void scheduleRetry();
    void logNotUsed(const QString& reason) const;
    void returnMemoryLater();

    CloudDatabaseOptions options_;
    CatalogueCopy copy_;
    bool persistence_ = false;
    bool referenceTaken_ = false;
    // What the main thread knows of the copy; only results from the worker change it.
    bool hasCopy_ = false;
    Validators validators_;

    std::unique_ptr<TransferThread> transfers_;
    bool fetching_ = false;  // from the request until its download has been dealt with
    QTimer syncTimer_;
    QTimer retryTimer_;
    std::chrono::milliseconds nextRetry_;
    std::vector<Callback> waitingReads_;
    std::shared_ptr<CopyRead> prefetched_;  // started ahead, not yet taken by a read
    std::unique_ptr<BackgroundQueue> worker_;
    std::shared_ptr<const Work> work_;  // what the worker's jobs are given
};

}  // namespace tessary
