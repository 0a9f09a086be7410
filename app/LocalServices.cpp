#include "app/LocalServices.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QDebug>

#include "platform/fs/SafeFiles.h"

namespace tessary {

QString messagingRegistrationToken(const QString& dataDirectory) {
    const std::string path = QDir(dataDirectory).filePath("messaging-token").toStdString();
    // Read only from a regular file: a FIFO or device in its place is never opened.
    const ReadResult existing = readRegularFile(path, 4096);
    if (existing.bytes) {
        const QString token = QString::fromLatin1(QByteArray::fromStdString(*existing.bytes)).trimmed();
        static const QRegularExpression hex("^[0-9a-f]{64}$");
        if (hex.match(token).hasMatch()) return token;
    }
    QByteArray bytes(32, 0);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    const QString token = QString::fromLatin1(bytes.toHex());
    // Never written through a link planted in its place.
    if (auto problem = replaceFileContents(path, token.toStdString(), 0600)) {
        qWarning().noquote() << "messaging token not kept:" << QString::fromStdString(*problem);
        return {};
    }
    return token;
}

QString registrationTokenLine(const QString& token) {
    return "messaging:didReceiveRegistrationToken: " + (token.isEmpty() ? QString("(none)") : token.left(6) + "…");
}

bool recordLaunchEvent(const QString& dataDirectory, const QString& version, bool enabled) {
    if (!enabled) return false;
    const QJsonObject event{
        {"event", "app_open"}, {"time", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}, {"version", version}};
    const QByteArray line = QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n";
    // Appended without following a link, and never to a FIFO or a device.
    if (auto problem = appendToFile(QDir(dataDirectory).filePath("analytics.jsonl").toStdString(),
                                    {line.constData(), std::size_t(line.size())})) {
        qWarning().noquote() << "launch event not recorded:" << QString::fromStdString(*problem);
        return false;
    }
    return true;
}

}  // namespace tessary
