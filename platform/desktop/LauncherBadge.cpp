/*
 * Keeps a badge count that is never negative and, when it changes, logs it and broadcasts it as a
 * D-Bus signal. A signal has no reply, so nothing here learns whether a dock picked it up.
 */
#include "platform/desktop/LauncherBadge.h"

#include <QCryptographicHash>
#include <QDBusMessage>
#include <QVariantMap>

#include "platform/ui/Console.h"

namespace tessary {

LauncherBadge::LauncherBadge(QString desktopId, QDBusConnection bus)
    : desktopId_(std::move(desktopId)), bus_(std::move(bus)) {}

void LauncherBadge::setCount(int count) {
    // Clamped before the comparison, so -3 on a count of 0 is no change and neither logs nor
    // sends.
    count = std::max(0, count);
    if (count == count_) return;
    count_ = count;
    Console::print(QStringLiteral("applicationIconBadgeNumber: %1").arg(count_));
    if (!bus_.isConnected()) return;
    // The object path only has to be stable and ours; listeners match on the application URI.
    const QString path =
        QStringLiteral("/com/canonical/unity/launcherentry/") +
        QString::fromLatin1(QCryptographicHash::hash(desktopId_.toUtf8(), QCryptographicHash::Md5).toHex());
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
    signal << QStringLiteral("application://%1.desktop").arg(desktopId_)
           << QVariantMap{{QStringLiteral("count"), QVariant::fromValue<qint64>(count_)},
                          {QStringLiteral("count-visible"), count_ > 0}};
    bus_.send(signal);
}

}  // namespace tessary
