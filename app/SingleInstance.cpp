#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace tessary {

namespace {

constexpr char kActivate[] = "activate\n";

QString canonicalFolder(const QString& dataDirectory) {
    const QFileInfo info(dataDirectory);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

SingleInstance::SingleInstance(const QString& dataDirectory, QObject* parent)
    : QObject(parent), name_(serverName(dataDirectory)) {}

SingleInstance::~SingleInstance() {
    if (server_) server_->close();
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
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(kActivate);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen(std::function<void()> activate) {
    activate_ = std::move(activate);
    if (!server_) {
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(server_, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = server_->nextPendingConnection()) {
                connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    // One short line; anything else is not a copy of this app and is dropped.
                    const QByteArray line = socket->readLine(64);
                    if (line == kActivate && activate_) activate_();
                    socket->disconnectFromServer();
                });
            }
        });
    }
    // Listening replaces the socket file, so a live copy is asked first and left alone.
    if (answers()) return false;
    if (server_->listen(name_)) return true;
    if (server_->serverError() != QAbstractSocket::AddressInUseError) return false;
    // A dead copy's socket: take it over.
    QLocalServer::removeServer(name_);
    return server_->listen(name_);
}

bool SingleInstance::answers() const {
    QLocalSocket probe;
    probe.connectToServer(name_);
    return probe.waitForConnected(500);
}

bool SingleInstance::isListening() const {
    return server_ && server_->isListening();
}

}  // namespace tessary
