#include "platform/desktop/MessagesFeed.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QDebug>

#include "platform/cloud/QtCloudDatabase.h"
#include "platform/fs/SafeFiles.h"

namespace tessary {

namespace {
constexpr std::size_t kLargestSeenFile = 4 * 1024 * 1024;
// The feed is read under limits of its own, far below the catalogue's: a few messages are all
// it ever holds.
constexpr std::size_t kLargestFeed = 4 * 1024 * 1024;
constexpr std::size_t kMostMessages = 10000;
// Ids from identity() take about 35 bytes each with quotes and comma, so 10000 of them come to
// some 350 kB, well within kLargestSeenFile when loaded again.
constexpr int kMostSeen = 10000;  // a bound on the file, whatever the feed holds
}  // namespace

MessagesFeed::MessagesFeed(QUrl url, QString dataDirectory, std::chrono::milliseconds syncInterval, QObject* parent)
    : QObject(parent), seenPath_(QDir(dataDirectory).filePath(QStringLiteral("messages-seen.json"))) {
    CloudDatabaseOptions options;
    options.url = std::move(url);
    options.dataDirectory = dataDirectory;
    options.syncInterval = syncInterval;
    options.requireNamedWord = false;  // messages are not words
    options.maxDownloadBytes = qint64(kLargestFeed);
    options.catalogueLimits = {kMostMessages, kLargestFeed};
    database_ = std::make_unique<QtCloudDatabase>(options);
    database_->setPersistenceEnabled(true);
    // Every refresh that brings a new document is read again; the first read may come from
    // the on-device copy.
    connect(database_.get(), &QtCloudDatabase::fetchFinished, this, [this](QtCloudDatabase::SyncResult result) {
        if (result == QtCloudDatabase::SyncResult::Updated) read();
    });
    loadSeen();
}

MessagesFeed::~MessagesFeed() = default;

void MessagesFeed::start() {
    if (root_) return;
    root_ = database_->rootReference();
    root_->keepSynced(true);
    read();
}

void MessagesFeed::read() {
    if (!root_) return;
    QPointer<MessagesFeed> self(this);
    // The client hands over records in the catalogue's shape; a message's title and body are
    // read from the on-device copy it has just checked (an array of objects).
    root_->observeSingleEvent([self](DataSnapshot snapshot) {
        if (!self || !snapshot.words()) return;
        const ReadResult copy =
            readRegularFile(QFile::encodeName(self->database_->onDeviceCopy().bodyPath()).toStdString(), kLargestFeed);
        if (copy.bytes) self->deliver(QByteArray::fromStdString(*copy.bytes));
    });
}

// A non-object entry becomes an empty object and is skipped like one without text. If only one of
// title and body is a string, the other is left empty.
std::vector<MessagesFeed::Message> MessagesFeed::parse(const QByteArray& json) {
    std::vector<Message> messages;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    for (const QJsonValue& entry : document.array()) {
        const QJsonObject object = entry.toObject();
        const QJsonValue title = object.value(QLatin1String("title"));
        const QJsonValue body = object.value(QLatin1String("body"));
        if (!title.isString() && !body.isString()) continue;
        messages.push_back({title.toString(), body.toString(), object.value(QLatin1String("data")).toObject()});
    }
    return messages;
}

// QJsonObject keeps its keys sorted, so their order in the feed does not affect the hash. Changing
// this form would make the stored ids match nothing, and old messages would be reported again.
QString MessagesFeed::identity(const Message& message) {
    const QJsonObject whole{{"title", message.title}, {"body", message.body}, {"data", message.data}};
    return QString::fromLatin1(
        QCryptographicHash::hash(QJsonDocument(whole).toJson(QJsonDocument::Compact), QCryptographicHash::Sha256)
            .toHex()
            .left(32));
}

void MessagesFeed::deliver(const QByteArray& json) {
    std::vector<Message> fresh;
    for (Message& message : parse(json)) {
        const QString id = identity(message);
        if (seen_.contains(id)) continue;
        // Inserted inside the loop, so a message repeated within one document is also reported
        // once.
        seen_.insert(id);
        fresh.push_back(std::move(message));
    }
    if (fresh.empty()) return;
    // Saved before the signals go out: if the process ends while a handler runs, the messages
    // count as seen and are not repeated.
    saveSeen();
    QPointer<MessagesFeed> self(this);
    for (const Message& message : fresh) {
        emit received(message);
        // A handler may delete this feed. The loop runs over a local vector, so it can still stop
        // cleanly here.
        if (!self) return;
    }
}

void MessagesFeed::loadSeen() {
    const ReadResult read = readRegularFile(QFile::encodeName(seenPath_).toStdString(), kLargestSeenFile);
    if (!read.bytes) return;
    for (const QJsonValue& id : QJsonDocument::fromJson(QByteArray::fromStdString(*read.bytes)).array())
        if (id.isString()) seen_.insert(id.toString());
}

void MessagesFeed::saveSeen() const {
    QJsonArray ids;
    for (const QString& id : seen_) {
        if (ids.size() >= kMostSeen) break;
        ids.append(id);
    }
    // Replaced whole or not at all, and never through a link planted in its place.
    const QByteArray bytes = QJsonDocument(ids).toJson(QJsonDocument::Compact);
    if (auto problem = replaceFileContents(QFile::encodeName(seenPath_).toStdString(),
                                           {bytes.constData(), static_cast<std::size_t>(bytes.size())}))
        qWarning().noquote() << "messages seen not kept:" << QString::fromStdString(*problem);
}

}  // namespace tessary
