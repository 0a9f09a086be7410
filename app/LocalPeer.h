#pragma once

#include <sys/types.h>

#include <optional>

namespace tessary {

// The user the process at the other end of a connected local socket runs as (for a socket
// connected to a listener, the user that listened). Nothing when the socket cannot tell.
std::optional<uid_t> peerUser(int socket);

}  // namespace tessary
