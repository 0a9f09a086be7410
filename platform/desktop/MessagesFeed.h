#pragma once

#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

namespace tessary {

class DatabaseReference;
class QtCloudDatabase;

// A local stand-in for push messaging: a JSON array of messages, {"title", "body", "data"},
// at a URL, read and kept fresh by the same client and rules as the catalogue (an on-device
// copy, conditional refreshes on the sync interval, back-off while the server is away). Each
// message not seen before is reported once; what has been seen is kept in the data folder, so
// a restart does not report the same messages again.
class MessagesFeed final : public QObject {
    Q_OBJECT
public:
    struct Message {
        QString title;
        QString body;
        QJsonObject data;
    };

    MessagesFeed(QUrl url, QString dataDirectory, std::chrono::milliseconds syncInterval, QObject* parent = nullptr);
    ~MessagesFeed() override;

    // Starts reading; messages arrive through received().
    void start();

    // The messages of a feed document; entries that are not objects with a text title or body
    // are skipped. Nullopt-like empty result for anything but an array.
    static std::vector<Message> parse(const QByteArray& json);
    // What identifies a message across reads.
    static QString identity(const Message& message);

signals:
    void received(const tessary::MessagesFeed::Message& message);

private:
    void read();
    void deliver(const QByteArray& json);
    void loadSeen();
    void saveSeen() const;

    QString seenPath_;
    QSet<QString> seen_;
    std::unique_ptr<QtCloudDatabase> database_;
    std::shared_ptr<DatabaseReference> root_;
};

}  // namespace tessary
