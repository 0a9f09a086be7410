#pragma once

#include <QDBusConnection>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

#include "platform/desktop/DesktopNotifier.h"
#include "platform/desktop/LauncherBadge.h"
#include "platform/desktop/MessagesFeed.h"

namespace tessary {

struct ServiceConfiguration;

// The launcher entry's name, the app's id on the desktop.
inline constexpr char kDesktopId[] = "org.tessary.Tessary";

// The app's icon, launcher entry and name for the desktop; before the first window.
void applyDesktopIdentity();
// Shows the window in front of the others (restored if minimised) and gives it the keyboard.
void bringToFront(QWidget* window);

// The start-up callbacks as the desktop answers them: the launcher badge, cleared whenever the
// window becomes active; new messages from the messages feed, logged and, while the window is
// in front, shown as desktop notifications with a sound and a badge increment; a click on one
// only logged. With no session bus all of it comes down to the log lines.
class DesktopServices final : public QObject {
    Q_OBJECT
public:
    DesktopServices(QWidget* window, const ServiceConfiguration& configuration, const QString& dataDirectory,
                    QDBusConnection bus, QObject* parent = nullptr);
    ~DesktopServices() override;

    LauncherBadge& badge() { return badge_; }
    DesktopNotifier& notifier() { return *notifier_; }
    MessagesFeed* feed() const { return feed_.get(); }

    // What a message from the feed does; public for the feed's stand-ins.
    void messageReceived(const MessagesFeed::Message& message);
    void notificationClicked(const QJsonObject& userInfo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    LauncherBadge badge_;
    DesktopNotifier* notifier_ = nullptr;  // owned by this object
    std::unique_ptr<MessagesFeed> feed_;
};

}  // namespace tessary
