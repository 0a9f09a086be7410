/*
 * Ties one window to desktop notifications, a launcher badge and an optional messages feed. A
 * message travels from the feed's signal to the log and, while the window is active, on to the
 * notifier and the badge count; a click returns through the notifier's signal. An event filter on
 * the window resets that count.
 */
#include "app/DesktopServices.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QJsonDocument>

#include "platform/ui/Console.h"
#include "platform/ui/Icons.h"
#include "platform/config/ServiceConfiguration.h"

namespace tessary {

namespace {
QString compact(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
}  // namespace

void applyDesktopIdentity() {
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    // iconExists() readies the app's icon resources, which a static library does not on its own.
    if (iconExists(QStringLiteral("tessary")))
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/tessary.svg")));
}

void bringToFront(QWidget* window) {
    if (!window) return;
    // Clears only the minimised bit, so a maximised or full-screen window comes back as it was.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

DesktopServices::DesktopServices(QWidget* window, const ServiceConfiguration& configuration,
                                 const QString& dataDirectory, QDBusConnection bus, QObject* parent)
    : QObject(parent), window_(window), badge_(QString::fromLatin1(kDesktopId), bus) {
    notifier_ = new DesktopNotifier(QStringLiteral("Tessary"), QString::fromLatin1(kDesktopId), bus, this);
    connect(notifier_, &DesktopNotifier::clicked, this, &DesktopServices::notificationClicked);
    if (window) window->installEventFilter(this);
    // With no URL feed_ stays null, and feed() returns null.
    if (!configuration.messagesUrl.isEmpty()) {
        feed_ = std::make_unique<MessagesFeed>(configuration.messagesUrl, dataDirectory, configuration.syncInterval);
        connect(feed_.get(), &MessagesFeed::received, this, &DesktopServices::messageReceived);
        // Started after the connect, so a message emitted during the start is not missed.
        feed_->start();
    }
}

DesktopServices::~DesktopServices() = default;

void DesktopServices::messageReceived(const MessagesFeed::Message& message) {
    Console::print(QStringLiteral("messaging:didReceiveMessage: ") + compact(message.data));
    // window_ turns null when the window is destroyed; messages are then only logged.
    if (!window_ || !window_->isActiveWindow()) return;
    // In front: presented with alert, badge and sound.
    Console::print(QStringLiteral("userNotificationCenter:willPresentNotification: ") + compact(message.data));
    notifier_->show(message.title, message.body, message.data);
    // Three messages in front bring a badge of 0 to 3, which stays until the window is next
    // activated.
    badge_.setCount(badge_.count() + 1);
}

void DesktopServices::notificationClicked(const QJsonObject& userInfo) {
    // A click opens nothing: it is only logged.
    Console::print(QStringLiteral("userNotificationCenter:didReceiveNotificationResponse: ") + compact(userInfo));
}

bool DesktopServices::eventFilter(QObject* watched, QEvent* event) {
    // ActivationChange arrives on losing activation too, hence the isActiveWindow() check.
    if (watched == window_ && event->type() == QEvent::ActivationChange && window_->isActiveWindow())
        badge_.setCount(0);
    return QObject::eventFilter(watched, event);
}

}  // namespace tessary
