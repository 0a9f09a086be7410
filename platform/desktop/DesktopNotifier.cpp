/*
 * Sends Notify calls over D-Bus and turns the server's signals back into clicked(). show() posts
 * the call without waiting; the reply brings the id under which the user info is stored in shown_,
 * onActionInvoked looks that id up, and onClosed drops it. Signals with an id not in shown_ have
 * no effect.
 */
#include "platform/desktop/DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

namespace tessary {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
}  // namespace

DesktopNotifier::DesktopNotifier(QString appName, QString desktopId, QDBusConnection bus, QObject* parent)
    : QObject(parent), appName_(std::move(appName)), desktopId_(std::move(desktopId)), bus_(std::move(bus)) {
    if (!bus_.isConnected()) return;
    bus_.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(uint, QString)));
    bus_.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint, uint)));
}

bool DesktopNotifier::show(const QString& title, const QString& body, const QJsonObject& userInfo) {
    if (!bus_.isConnected()) return false;
    // Notify's arguments are positional and typed: uint 0 replaces no earlier notification, and a
    // timeout of -1 leaves the expiry to the server.
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints{
        {QStringLiteral("desktop-entry"), desktopId_},
        {QStringLiteral("sound-name"), QStringLiteral("message-new-instant")},
        {QStringLiteral("category"), QStringLiteral("im.received")},
    };
    // "default" is the action of a click on the notification itself.
    call << appName_ << uint(0) << desktopId_ << title << body
         << QStringList{QStringLiteral("default"), QStringLiteral("Open")} << hints << int(-1);
    // The watcher is a child of this object, so it goes with it if no reply has come; otherwise
    // the handler deletes it.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    QPointer<DesktopNotifier> self(this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [self, userInfo](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<uint> reply = *w;
        if (self && reply.isValid()) self->shown_.insert(reply.value(), userInfo);
    });
    // True means only that the call was handed to the bus; an error reply arrives later and just
    // stores nothing.
    return true;
}

void DesktopNotifier::onActionInvoked(uint id, const QString& action) {
    const auto it = shown_.constFind(id);
    if (it == shown_.constEnd() || action != QLatin1String("default")) return;
    emit clicked(*it);
}

void DesktopNotifier::onClosed(uint id, uint) {
    shown_.remove(id);
}

}  // namespace tessary
