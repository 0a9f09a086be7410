#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "CatalogueCopy.h"
#include "CloudDatabase.h"

class QNetworkReply;

namespace tessary {

class BackgroundQueue;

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
};

// The cloud database of the app: one JSON document at a URL, mirrored on the device.
//
// A single read is answered from the on-device copy when there is one, otherwise from the
// server; while the server cannot be reached (or answers with anything but a well-formed
// document) the read waits and retries with a capped back-off. A read the server refuses
// (401, 403) is never answered, and nothing is logged. Keep-synced refreshes the copy at once
// and then on an interval with conditional requests; the copy is replaced atomically and only
// by a complete download that has the catalogue's shape. Text is parsed on a worker thread;
// callbacks run on the thread that owns this object (the main thread), never inside a call.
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

    // Where the copy of this URL is kept (for tools and tests).
    const CatalogueCopy& onDeviceCopy() const { return copy_; }

signals:
    // After each request to the server (keep-synced or for a waiting read) has been dealt with.
    void fetchFinished(tessary::QtCloudDatabase::SyncResult result);
    // A waiting read will ask the server again after delayMs.
    void readRetryScheduled(qint64 delayMs);

private:
    class Reference;
    using Callback = std::function<void(const DataSnapshot&)>;
    struct Download;

    void keepSynced(bool on);
    void observeSingleEvent(Callback onValue);

    void readFromCopy(Callback onValue);
    void copyWasDamaged();
    void releaseOnWorker(std::shared_ptr<DataSnapshot> snapshot);
    void fetch();
    void onReplyFinished(QNetworkReply* reply);
    void onDownloadParsed(std::shared_ptr<Download> download);
    void finishFetch(SyncResult result);
    void answerWaitingReads(const DataSnapshot& snapshot);
    void scheduleRetry();

    CloudDatabaseOptions options_;
    CatalogueCopy copy_;
    bool persistence_ = false;
    bool referenceTaken_ = false;
    // What the main thread knows of the copy; only results from the worker change it.
    bool hasCopy_ = false;
    Validators validators_;

    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    bool fetching_ = false;  // from the request until its download has been dealt with
    QTimer syncTimer_;
    QTimer retryTimer_;
    std::chrono::milliseconds nextRetry_;
    std::vector<Callback> waitingReads_;
    std::unique_ptr<BackgroundQueue> worker_;
};

}  // namespace tessary
