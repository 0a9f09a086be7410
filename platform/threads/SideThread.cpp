/*
 * Starts a thread on a core mask that leaves out the starter's current core, and has the thread
 * put the full mask back before it runs the body. The constructor hands body and mask over in a
 * heap-allocated Start; the destructor joins.
 */
#include "platform/threads/SideThread.h"

#include <sched.h>

#include <memory>
#include <optional>
#include <system_error>

namespace tessary {

struct SideThread::Start {
    std::function<void()> body;
    std::optional<cpu_set_t> widenTo;  // the cores the thread may use once it runs
    std::atomic<int>* firstCore = nullptr;

    static void* run(void* arg) {
        std::unique_ptr<Start> start(static_cast<Start*>(arg));
        // Recorded before the mask is widened, since from then on the thread may move to another
        // core.
        start->firstCore->store(sched_getcpu());
        if (start->widenTo) pthread_setaffinity_np(pthread_self(), sizeof(cpu_set_t), &*start->widenTo);
        start->body();
        return nullptr;
    }
};

SideThread::SideThread(std::function<void()> body) {
    auto start = std::make_unique<Start>();
    start->body = std::move(body);
    start->firstCore = &firstCore_;

    pthread_attr_t attributes;
    const bool haveAttributes = pthread_attr_init(&attributes) == 0;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int here = sched_getcpu();
    // With cores {0, 2, 3} allowed and the caller on 2, the thread starts on {0, 3}. A single
    // allowed core would leave an empty mask, so the attributes then stay at their defaults.
    if (haveAttributes && here >= 0 && pthread_getaffinity_np(pthread_self(), sizeof allowed, &allowed) == 0 &&
        CPU_ISSET(here, &allowed) && CPU_COUNT(&allowed) > 1) {
        cpu_set_t elsewhere = allowed;
        CPU_CLR(here, &elsewhere);
        if (pthread_attr_setaffinity_np(&attributes, sizeof elsewhere, &elsewhere) == 0) start->widenTo = allowed;
    }
    int error = pthread_create(&thread_, haveAttributes ? &attributes : nullptr, &Start::run, start.get());
    if (error != 0 && start->widenTo) {
        // A core set the system refuses (cores taken away meanwhile): anywhere will do.
        start->widenTo.reset();
        error = pthread_create(&thread_, nullptr, &Start::run, start.get());
    }
    if (haveAttributes) pthread_attr_destroy(&attributes);
    if (error != 0) throw std::system_error(error, std::generic_category(), "cannot start a thread");
    // The thread may already have freed it: release() only forgets the pointer.
    start.release();  // the thread owns it now
}

SideThread::~SideThread() {
    pthread_join(thread_, nullptr);
}

}  // namespace tessary
