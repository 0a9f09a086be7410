#pragma once

#include <QString>

namespace tessary {

// Stand-ins for the services the app only configures and logs: push messaging and analytics.
// Nothing here talks to the network.

// The per-install messaging registration token, made once and kept in the data directory
// (readable by the user only). Empty when it can neither be read nor made.
QString messagingRegistrationToken(const QString& dataDirectory);
// The console line for a new token. The token itself is only hinted at: it identifies the
// install and has no business in logs.
QString registrationTokenLine(const QString& token);

// Appends one launch event (time, version) to the local analytics log when analytics is on.
// Returns whether it was recorded.
bool recordLaunchEvent(const QString& dataDirectory, const QString& version, bool enabled);

}  // namespace tessary
