#include "app/LocalPeer.h"

#include <sys/socket.h>

namespace tessary {

// Reads the peer's user id from the kernel's credentials record, or returns nothing if that fails.
std::optional<uid_t> peerUser(int socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer) return std::nullopt;
    return peer.uid;
}

}  // namespace tessary
