#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include <sys/types.h>

class QSocketNotifier;

namespace tessary {

// One running copy of the app per data folder. The first copy listens on a local socket named
// after the folder; a later one started on the same folder finds it, asks it to come to the
// front and goes away instead of opening a second window over the same files.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& dataDirectory, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket for a data folder: in the user's runtime folder, named by a hash of the
    // folder's absolute path.
    static QString serverName(const QString& dataDirectory);

    // Asks a copy already running on this folder to come to the front. True when one answered.
    bool activateRunning(int timeoutMs = 2000) const;
    // Becomes the copy that answers: each later start on this folder calls `activate`.
    // A socket left behind by a copy that died is taken over. False when it cannot listen
    // (the app then runs on, alone but unreachable).
    bool listen(std::function<void()> activate);
    bool isListening() const;

private:
    struct Connection;

    // Whether a copy answers on the name (without asking it for anything).
    bool answers() const;
    void acceptWaiting();
    void readFrom(Connection* connection);

    QString name_;
    int listener_ = -1;
    ino_t listenerInode_ = 0;  // of the socket file it made, removed at the end if still its own
    std::unique_ptr<QSocketNotifier> listenNotifier_;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::function<void()> activate_;
};

}  // namespace tessary
