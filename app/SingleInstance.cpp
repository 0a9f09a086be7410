#include "app/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QUuid>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

// A plain AF_UNIX stream socket, not QLocalSocket: Qt Network and the libraries it brings (the
// Kerberos stack, libproxy) would cost every start a millisecond of loading for one connect().
// The socket file is the one QLocalServer/QLocalSocket use for the same name, so either side
// may be either kind.

namespace tessary {

namespace {

constexpr char kActivate[] = "activate\n";
constexpr std::size_t kLineLimit = 64;

QString canonicalFolder(const QString& dataDirectory) {
    const QFileInfo info(dataDirectory);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// A bare name lives in the temporary folder, as Qt's local sockets put it.
QByteArray socketPath(const QString& name) {
    const QString path = name.startsWith('/') ? name : QDir(QDir::tempPath()).filePath(name);
    return QFile::encodeName(path);
}

bool fillAddress(const QByteArray& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return true;
}

// Owns a descriptor.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

int remainingMs(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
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

// A connected socket to whoever listens on the path, or -1.
int connectTo(const QByteArray& path, int timeoutMs) {
    sockaddr_un address;
    if (!fillAddress(path, address)) return -1;
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // A listener whose queue is full answers later, or not at all.
        if (errno != EAGAIN && errno != EINPROGRESS) return -1;
        if (!waitFor(fd.get(), POLLOUT, deadline)) return -1;
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return -1;
    }
    return fd.release();
}

// Whether the peer on a connected socket runs as this user.
bool peerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

}  // namespace

// One accepted connection: reads at most one short line, then is dropped.
struct SingleInstance::Connection {
    Fd fd;
    QSocketNotifier notifier;
    QByteArray line;

    explicit Connection(int descriptor) : fd(descriptor), notifier(descriptor, QSocketNotifier::Read) {}
};

SingleInstance::SingleInstance(const QString& dataDirectory, QObject* parent)
    : QObject(parent), name_(serverName(dataDirectory)) {}

SingleInstance::~SingleInstance() {
    connections_.clear();
    if (listener_ >= 0) {
        listenNotifier_.reset();
        ::close(listener_);
        // Only our own socket file: another copy may have taken the name over since.
        struct stat now {};
        if (::lstat(socketPath(name_).constData(), &now) == 0 && now.st_ino == listenerInode_)
            ::unlink(socketPath(name_).constData());
    }
}

QString SingleInstance::serverName(const QString& dataDirectory) {
    const QByteArray hash =
        QCryptographicHash::hash(canonicalFolder(dataDirectory).toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    const QString file = QStringLiteral("tessary-%1.sock").arg(QString::fromLatin1(hash));
    // The runtime folder is the user's own; without one the name goes to the shared temporary
    // folder, where the socket is still made readable by its owner only.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return QDir(runtime).filePath(file);
    return file;
}

bool SingleInstance::activateRunning(int timeoutMs) const {
    Fd fd(connectTo(socketPath(name_), timeoutMs));
    if (fd.get() < 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const std::size_t length = sizeof kActivate - 1;
    std::size_t sent = 0;
    while (sent < length) {
        const ssize_t n = ::send(fd.get(), kActivate + sent, length - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += std::size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!waitFor(fd.get(), POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

bool SingleInstance::listen(std::function<void()> activate) {
    activate_ = std::move(activate);
    if (listener_ >= 0) return true;
    const QByteArray path = socketPath(name_);
    // Listening replaces the socket file, so a live copy is asked first and left alone.
    if (answers()) return false;
    // Bound under a name of its own in the same folder, made the owner's alone, then moved into
    // place: the name never stands for a socket anyone else could reach, even for a moment, and
    // a dead copy's file is replaced in the same step.
    const QByteArray staging =
        path + ".new-" + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toLatin1();
    sockaddr_un address;
    if (!fillAddress(path, address) || !fillAddress(staging, address)) return false;  // too long a path
    Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (fd.get() < 0) return false;
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return false;
    struct stat bound {};
    const bool ready = ::chmod(staging.constData(), S_IRUSR | S_IWUSR) == 0 && ::listen(fd.get(), 16) == 0 &&
                       ::lstat(staging.constData(), &bound) == 0 && ::rename(staging.constData(), path.constData()) == 0;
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
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;  // none left (or a failure that the next connection may not meet)
        }
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        auto connection = std::make_unique<Connection>(fd);
        Connection* raw = connection.get();
        connect(&raw->notifier, &QSocketNotifier::activated, this, [this, raw] { readFrom(raw); });
        connections_.push_back(std::move(connection));
    }
}

void SingleInstance::readFrom(Connection* connection) {
    char buffer[kLineLimit];
    bool done = false;
    for (;;) {
        const ssize_t n = ::recv(connection->fd.get(), buffer, sizeof buffer, 0);
        if (n > 0) {
            connection->line.append(buffer, qsizetype(n));
            // One short line; anything else is not a copy of this app and is dropped.
            if (connection->line.contains('\n') || std::size_t(connection->line.size()) >= kLineLimit) {
                done = true;
                break;
            }
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return;  // more to come
        done = true;  // the peer closed, or the connection failed
        break;
    }
    if (!done) return;
    const bool activates = connection->line.startsWith(kActivate) && connection->line.size() == sizeof kActivate - 1;
    connection->notifier.setEnabled(false);
    // Dropped once this signal has returned: the notifier that sent it belongs to the connection.
    QMetaObject::invokeMethod(
        this,
        [this, connection] {
            std::erase_if(connections_, [connection](const auto& c) { return c.get() == connection; });
        },
        Qt::QueuedConnection);
    if (activates && activate_) activate_();
}

bool SingleInstance::answers() const {
    Fd probe(connectTo(socketPath(name_), 500));
    return probe.get() >= 0;
}

bool SingleInstance::isListening() const {
    return listener_ >= 0;
}

}  // namespace tessary
