#pragma once

#include <QDBusConnection>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>

namespace tessary {

// Desktop notifications through the session's notification server
// (org.freedesktop.Notifications): a title, a body, the app's icon and a sound hint. A click
// on one is reported with the user info it was shown with. Without a session bus nothing is
// shown and show() says so.
class DesktopNotifier final : public QObject {
    Q_OBJECT
public:
    DesktopNotifier(QString appName, QString desktopId, QDBusConnection bus, QObject* parent = nullptr);

    bool isAvailable() const { return bus_.isConnected(); }
    // Asks the server to show a notification; false when there is no bus to ask.
    bool show(const QString& title, const QString& body, const QJsonObject& userInfo);

signals:
    void clicked(const QJsonObject& userInfo);

private slots:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

private:
    QString appName_;
    QString desktopId_;
    QDBusConnection bus_;
    QHash<uint, QJsonObject> shown_;  // by the server's id, until closed
};

}  // namespace tessary
