#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include <sys/types.h>
#include <unistd.h>

class QSocketNotifier;

namespace tessary {

// One running copy of the app per data folder. The first copy listens on a local socket named
// after the folder, in a folder only its user can reach; a later one started on the same folder
// finds it, asks it to come to the front and goes away instead of opening a second window over
// the same files. Either side believes the other only when it runs as the same user.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // `user` is the user whose copies are believed: the app's own; tests pass another to play
    // a copy of someone else's.
    explicit SingleInstance(const QString& dataDirectory, uid_t user = ::geteuid(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket for a data folder, named by a hash of the folder's absolute path, in the
    // user's runtime folder or another folder of the user's alone. Empty when there is none.
    static QString serverName(const QString& dataDirectory);

    enum class Answer {
        Nobody,     // no copy listens (or none in time)
        Activated,  // a copy of this user's was asked to come to the front
        OtherUser,  // whoever listens runs as another user, and was told nothing
    };
    // Asks a copy already running on this folder to come to the front.
    Answer activateRunning(int timeoutMs = 2000) const;
    // Becomes the copy that answers: each later start on this folder calls `activate`.
    // A socket left behind by a copy that died, or held by another user, is taken over. False
    // when it cannot listen (the app then runs on, alone but unreachable).
    bool listen(std::function<void()> activate);
    bool isListening() const;
    // Whether there is a folder of the user's alone for the socket.
    bool hasSocket() const { return !name_.isEmpty(); }

private:
    struct Connection;

    bool believes(int socket) const;
    // Whether a copy of this user's answers on the name (without asking it for anything).
    bool answers() const;
    void acceptWaiting();
    void pauseAccepting();
    void readFrom(Connection& connection);
    // Stops watching a connection; it is closed once the signal being handled has returned.
    void drop(Connection& connection);

    QString name_;
    uid_t user_;
    int listener_ = -1;
    ino_t listenerInode_ = 0;  // of the socket file it made, removed at the end if still its own
    std::unique_ptr<QSocketNotifier> listenNotifier_;
    QTimer resumeAccepting_;
    std::deque<std::unique_ptr<Connection>> connections_;  // oldest first
    std::uint64_t nextConnection_ = 0;
    std::function<void()> activate_;
};

}  // namespace tessary
