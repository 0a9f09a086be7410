#include "LocalServices.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

namespace tessary {

QString messagingRegistrationToken(const QString& dataDirectory) {
    const QString path = QDir(dataDirectory).filePath("messaging-token");
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        const QString token = QString::fromLatin1(existing.readAll()).trimmed();
        static const QRegularExpression hex("^[0-9a-f]{64}$");
        if (hex.match(token).hasMatch()) return token;
    }
    QByteArray bytes(32, 0);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    const QString token = QString::fromLatin1(bytes.toHex());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(token.toLatin1());
    return file.commit() ? token : QString();
}

QString registrationTokenLine(const QString& token) {
    return "messaging:didReceiveRegistrationToken: " + (token.isEmpty() ? QString("(none)") : token.left(6) + "…");
}

bool recordLaunchEvent(const QString& dataDirectory, const QString& version, bool enabled) {
    if (!enabled) return false;
    QFile log(QDir(dataDirectory).filePath("analytics.jsonl"));
    if (!log.open(QIODevice::Append)) return false;
    const QJsonObject event{{"event", "app_open"},
                            {"time", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                            {"version", version}};
    return log.write(QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n") > 0;
}

}  // namespace tessary
