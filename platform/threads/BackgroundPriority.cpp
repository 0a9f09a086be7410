#include "platform/threads/BackgroundPriority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tessary {

namespace {
// Niceness added to a background thread: about a tenth of the CPU share of the window's
// thread when both want to run, and no difference when only one does.
constexpr int kBackgroundNice = 10;
}  // namespace

void lowerCurrentThreadPriority() {
    // On Linux each thread has a nice value of its own, which the threads it starts inherit.
    const pid_t thread = ::gettid();
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    if (errno != 0) return;
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(thread), std::min(nice + kBackgroundNice, 19));
}

}  // namespace tessary
