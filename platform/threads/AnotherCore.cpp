#include "platform/threads/AnotherCore.h"

#include <pthread.h>
#include <sched.h>

#include <QThread>

namespace tessary {

namespace {

// Moves the calling thread to one of its allowed cores other than `core`, then allows it all of
// them again.
void leaveCore(int core) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (core < 0 || pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed) != 0) return;
    if (!CPU_ISSET(core, &allowed) || CPU_COUNT(&allowed) < 2) return;
    cpu_set_t elsewhere = allowed;
    CPU_CLR(core, &elsewhere);
    if (pthread_setaffinity_np(pthread_self(), sizeof elsewhere, &elsewhere) == 0)
        pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);
}

}  // namespace

void startOnAnotherCore(QThread& thread) {
    const int starter = sched_getcpu();
    // `started` is emitted on the new thread, before anything else runs there.
    QObject::connect(
        &thread, &QThread::started, &thread, [starter] { leaveCore(starter); }, Qt::DirectConnection);
    thread.start();
    // The new thread shares this core until it has moved: give it the core for that moment.
    sched_yield();
}

}  // namespace tessary
