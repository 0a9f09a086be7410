#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>
#include <memory>

namespace tessary {

class BackgroundQueue;

// Connects to the session bus away from the calling thread, then hands the connection to
// `connected` back on the calling thread. Connecting waits for Qt's bus thread, which loads
// the D-Bus library and greets the bus: several frames, and as long as the bus takes to answer. With no bus,
// the connection handed over is simply not connected. Nothing is called once `receiver` (on the
// calling thread) or this object is gone; destroying this waits for an attempt under way.
class SessionBusConnection {
public:
    SessionBusConnection(QObject* receiver, std::function<void(QDBusConnection)> connected);
    ~SessionBusConnection();
    SessionBusConnection(const SessionBusConnection&) = delete;
    SessionBusConnection& operator=(const SessionBusConnection&) = delete;

private:
    std::unique_ptr<BackgroundQueue> worker_;
};

}  // namespace tessary
