#include "platform/desktop/SessionBus.h"

#include <QMetaObject>
#include <QPointer>
#include <system_error>

#include "platform/threads/SideThread.h"

namespace tessary {

SessionBusConnection::SessionBusConnection(QObject* receiver, std::function<void(QDBusConnection)> connected)
    : relay_(std::make_unique<QObject>()) {
    QObject* relay = relay_.get();
    auto deliver = [receiver = QPointer<QObject>(receiver), connected = std::move(connected)](QDBusConnection bus) {
        if (receiver) connected(bus);
    };
    // The relay lives until the thread is joined, so it is there to post to; a call still
    // queued when it goes is dropped with it.
    auto connect = [relay, deliver] {
        QMetaObject::invokeMethod(
            relay, [deliver, bus = QDBusConnection::sessionBus()] { deliver(bus); }, Qt::QueuedConnection);
    };
    try {
        thread_ = std::make_unique<SideThread>(connect);
    } catch (const std::system_error&) {
        connect();  // no thread to spare: connect here, as a plain call would
    }
}

SessionBusConnection::~SessionBusConnection() = default;

}  // namespace tessary
