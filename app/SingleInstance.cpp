#include "app/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

#include "app/LocalPeer.h"
#include "app/UniqueFd.h"
#include "platform/fs/SocketFolder.h"

// A plain AF_UNIX stream socket, not QLocalSocket: Qt Network and the libraries it brings (the
// Kerberos stack, libproxy) would cost every start a millisecond of loading for one connect().
// The socket file is the one QLocalServer/QLocalSocket use for the same full path, so either
// side may be either kind.

namespace tessary {

namespace {

constexpr char kActivate[] = "activate\n";
constexpr std::size_t kLineLimit = 64;
// A copy of the app writes its line as soon as it is connected: more than a few connections
// at once, or one silent for long, is not a copy of the app.
constexpr std::size_t kMostConnections = 4;
constexpr int kIdleMs = 1000;
// Accepted per wake-up, so that a stream of connections leaves room for the rest of the app.
constexpr int kAcceptsPerWake = 16;
// How long accepting rests when it fails for want of descriptors or memory.
constexpr int kRestMs = 200;
constexpr char kStagingSuffix[] = ".new-12345678";

QString canonicalFolder(const QString& dataDirectory) {
    const QFileInfo info(dataDirectory);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool fillAddress(const QByteArray& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

std::chrono::steady_clock::time_point deadlineIn(int ms) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

int remainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return int(std::max<std::int64_t>(0, left.count()));
}

// Waits for `events` on fd until the deadline; true when they came.
bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, remainingMs(deadline));
        if (n > 0) return (p.revents & events) != 0 && (p.revents & (POLLERR | POLLNVAL)) == 0;
        if (n == 0 || errno != EINTR) return false;
    }
}

// A connected, non-blocking socket to whoever listens on the path, or an empty one. A listener
// whose queue is full is waited for (a blocking connect, bounded by the send timeout), since
// a local socket's non-blocking connect would only fail at once.
UniqueFd connectTo(const QByteArray& path, int timeoutMs) {
    sockaddr_un address;
    if (!fillAddress(path, address)) return UniqueFd();
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0) return UniqueFd();
    const auto deadline = deadlineIn(timeoutMs);
    for (;;) {
        const int left = std::max(1, remainingMs(deadline));
        const timeval wait{left / 1000, (left % 1000) * 1000};
        if (::setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait) != 0) return UniqueFd();
        if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) break;
        if (errno != EINTR || remainingMs(deadline) == 0) return UniqueFd();
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags | O_NONBLOCK) != 0) return UniqueFd();
    return fd;
}

// Sends all of `bytes` before the deadline.
bool sendAll(int fd, const char* bytes, std::size_t length, std::chrono::steady_clock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < length) {
        const ssize_t n = ::send(fd, bytes + sent, length - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += std::size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitFor(fd, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

// One accepted connection: reads at most one short line, then is dropped.
struct SingleInstance::Connection {
    std::uint64_t id;
    UniqueFd fd;
    QSocketNotifier notifier;
    QTimer idle;
    QByteArray line;
    bool dropped = false;

    Connection(std::uint64_t id, int descriptor) : id(id), fd(descriptor), notifier(descriptor, QSocketNotifier::Read) {
        idle.setSingleShot(true);
        idle.setInterval(kIdleMs);
    }
};

SingleInstance::SingleInstance(const QString& dataDirectory, uid_t user, QObject* parent)
    : QObject(parent), name_(serverName(dataDirectory)), user_(user) {
    resumeAccepting_.setSingleShot(true);
    resumeAccepting_.setInterval(kRestMs);
    connect(&resumeAccepting_, &QTimer::timeout, this, [this] {
        if (listenNotifier_) listenNotifier_->setEnabled(true);
    });
}

SingleInstance::~SingleInstance() {
    connections_.clear();
    if (listener_ >= 0) {
        listenNotifier_.reset();
        ::close(listener_);
        // Only our own socket file: another copy may have taken the name over since.
        const QByteArray path = QFile::encodeName(name_);
        struct stat now {};
        if (::lstat(path.constData(), &now) == 0 && now.st_ino == listenerInode_) ::unlink(path.constData());
    }
}

QString SingleInstance::serverName(const QString& dataDirectory) {
    const QString folder = canonicalFolder(dataDirectory);
    const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    const QString file = QStringLiteral("tessary-%1.sock").arg(QString::fromLatin1(hash));
    // Room left in a socket's path for the folder, the "/" and the file's staging name.
    const std::size_t longest =
        sizeof(sockaddr_un::sun_path) - 1 - 1 - std::size_t(file.size()) - (sizeof kStagingSuffix - 1);
    const auto sockets = socketFolder(QFile::encodeName(folder).toStdString(), ::geteuid(), longest);
    if (sockets.empty()) return {};
    return QDir(QFile::decodeName(QByteArray::fromStdString(sockets.native()))).filePath(file);
}

bool SingleInstance::believes(int socket) const {
    return peerUser(socket) == user_;
}

SingleInstance::Answer SingleInstance::activateRunning(int timeoutMs) const {
    const auto deadline = deadlineIn(timeoutMs);
    const UniqueFd fd = connectTo(QFile::encodeName(name_), timeoutMs);
    if (fd.get() < 0) return Answer::Nobody;
    // The listener's user is the one that made its socket listen: anyone else's is told nothing.
    if (!believes(fd.get())) return Answer::OtherUser;
    return sendAll(fd.get(), kActivate, sizeof kActivate - 1, deadline) ? Answer::Activated : Answer::Nobody;
}

bool SingleInstance::listen(std::function<void()> activate) {
    activate_ = std::move(activate);
    if (listener_ >= 0) return true;
    const QByteArray path = QFile::encodeName(name_);
    // Listening replaces the socket file, so a live copy is asked first and left alone.
    if (answers()) return false;
    // Bound under a name of its own in the same folder, made the owner's alone, then moved into
    // place: the name never stands for a socket anyone else could reach, even for a moment, and
    // a dead copy's file is replaced in the same step.
    const QByteArray staging = path + ".new-" + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toLatin1();
    sockaddr_un address;
    if (!fillAddress(path, address) || !fillAddress(staging, address)) return false;  // too long a path
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0) return false;
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return false;
    struct stat bound {};
    const bool ready = ::chmod(staging.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(fd.get(), 16) == 0 &&
                       ::lstat(staging.constData(), &bound) == 0 &&
                       ::rename(staging.constData(), path.constData()) == 0;
    if (!ready) {
        ::unlink(staging.constData());
        return false;
    }
    listener_ = fd.release();
    listenerInode_ = bound.st_ino;
    listenNotifier_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
    connect(listenNotifier_.get(), &QSocketNotifier::activated, this, [this] { acceptWaiting(); });
    return true;
}

void SingleInstance::acceptWaiting() {
    for (int accepted = 0; accepted < kAcceptsPerWake; ++accepted) {
        UniqueFd fd(::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (fd.get() < 0) {
            if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO) continue;  // that one connection's
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;                       // none left
            // Out of descriptors or memory: the connection stays queued, and a notifier left on
            // would call again at once, for ever.
            pauseAccepting();
            return;
        }
        if (!believes(fd.get())) continue;  // another user's: closed at once
        // The oldest gives way: a new connection is the likeliest to be a copy about to write.
        const auto live = [](const auto& c) { return !c->dropped; };
        if (std::size_t(std::count_if(connections_.begin(), connections_.end(), live)) >= kMostConnections)
            drop(**std::find_if(connections_.begin(), connections_.end(), live));
        auto connection = std::make_unique<Connection>(nextConnection_++, fd.release());
        Connection& added = *connection;
        connections_.push_back(std::move(connection));
        connect(&added.notifier, &QSocketNotifier::activated, this, [this, &added] { readFrom(added); });
        connect(&added.idle, &QTimer::timeout, this, [this, &added] { drop(added); });
        added.idle.start();
        readFrom(added);  // a copy of the app has usually written its line already
    }
}

void SingleInstance::pauseAccepting() {
    listenNotifier_->setEnabled(false);
    resumeAccepting_.start();
}

void SingleInstance::readFrom(Connection& connection) {
    if (connection.dropped) return;
    char buffer[kLineLimit];
    for (;;) {
        const ssize_t n = ::recv(connection.fd.get(), buffer, sizeof buffer, 0);
        if (n > 0) {
            connection.line.append(buffer, qsizetype(n));
            // One short line; anything else is not a copy of this app and is dropped.
            if (connection.line.contains('\n') || std::size_t(connection.line.size()) >= kLineLimit) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // more to come
        break;                                                           // the peer closed, or the connection failed
    }
    const bool activates = connection.line == QByteArray(kActivate);
    drop(connection);
    if (activates && activate_) activate_();
}

void SingleInstance::drop(Connection& connection) {
    connection.dropped = true;
    connection.notifier.setEnabled(false);
    connection.idle.stop();
    // Erased once the signal being handled has returned: it may be the connection's own.
    QMetaObject::invokeMethod(
        this, [this, id = connection.id] { std::erase_if(connections_, [id](const auto& c) { return c->id == id; }); },
        Qt::QueuedConnection);
}

bool SingleInstance::answers() const {
    const UniqueFd probe = connectTo(QFile::encodeName(name_), 500);
    return probe.get() >= 0 && believes(probe.get());
}

bool SingleInstance::isListening() const {
    return listener_ >= 0;
}

}  // namespace tessary
