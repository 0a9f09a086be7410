/*
 * Opens the session bus on a worker queue and sends the connection back as that queue's reply,
 * dropping it if the receiver has been destroyed.
 */
#include "platform/desktop/SessionBus.h"

#include <QPointer>
#include <system_error>

#include "platform/threads/BackgroundQueue.h"

namespace tessary {

SessionBusConnection::SessionBusConnection(QObject* receiver, std::function<void(QDBusConnection)> connected) {
    auto deliver = [receiver = QPointer<QObject>(receiver), connected = std::move(connected)](QDBusConnection bus) {
        if (receiver) connected(bus);
    };
    try {
        worker_ = std::make_unique<BackgroundQueue>("tessary-bus");
    } catch (const std::system_error&) {
        // On this path the callback runs before the constructor returns.
        deliver(QDBusConnection::sessionBus());  // no thread to spare: connect here, as a plain call would
        return;
    }
    worker_->post([queue = worker_.get(), deliver] {
        // The capture is evaluated on the worker, so the wait for the bus happens there.
        queue->reply([deliver, bus = QDBusConnection::sessionBus()] { deliver(bus); });
    });
}

SessionBusConnection::~SessionBusConnection() = default;

}  // namespace tessary
