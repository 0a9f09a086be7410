/*
 * Puts the listener of a running copy under strain: hundreds of connections that say nothing, and
 * a process with no descriptor left to accept with. Listener and clients share one process and one
 * event loop, so the clients have to let the loop run for the listener to act, and descriptor
 * counts include both ends. Each case also checks that a copy asking properly still gets through
 * and that the silent connections are closed in the end.
 */
#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/SingleInstance.h"
#include "app/UniqueFd.h"
#include "tests/desktop/SingleInstanceFixture.h"

namespace tessary {
namespace {

using Answer = SingleInstance::Answer;

// Copies at most one byte less than the field holds into a zeroed struct, so the path always ends
// in a null; a longer path is cut.
sockaddr_un addressOf(const QString& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(name);
    std::memcpy(address.sun_path, path.constData(), std::min(sizeof address.sun_path - 1, std::size_t(path.size())));
    return address;
}

// A connection that says nothing. Made while the loop runs, as the listener empties its queue.
UniqueFd idleConnection(const sockaddr_un& address) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // On a non-blocking Unix socket EAGAIN means the listener's queue is full. The listener runs
    // on this same thread, so events are processed to let it accept some before the next try. Any
    // other error ends the attempt with an empty descriptor.
    while (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EAGAIN) return UniqueFd();
        QCoreApplication::processEvents();
    }
    return fd;
}

bool closedByPeer(int fd) {
    char byte;
    // recv gives 0 only when the other end has closed; an open but quiet connection gives -1.
    // Peeking leaves any data where it is, so this can be asked again.
    return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

// The listing has a descriptor open itself, which is counted too. It is there in every call, so it
// cancels out when two counts are compared.
std::size_t openDescriptors() {
    const auto entries = std::filesystem::directory_iterator("/proc/self/fd");
    return std::size_t(std::distance(begin(entries), end(entries)));
}

// Times the event loop woke up while it ran for a while with nothing to do.
int wakeUpsWhileIdle() {
    int wakeUps = 0;
    QEventLoop loop;
    const auto counting =
        QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] { ++wakeUps; });
    // The timer that ends the loop wakes it as well, so the result is never a clean zero and only
    // means something next to another count.
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(counting);
    return wakeUps;
}

// No descriptor can be opened while it lives.
class OutOfDescriptors {
public:
    OutOfDescriptors() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        // open() takes the lowest free number. With the soft limit set to that number nothing more
        // can be opened: if 12 is the lowest free one, 0 to 11 are in use and 12 is now out of
        // range. Descriptors already open keep working.
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(lowestFree);
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise it again
        // without special rights.
        rlimit low = saved_;
        low.rlim_cur = rlim_t(lowestFree);
        ::setrlimit(RLIMIT_NOFILE, &low);
    }
    ~OutOfDescriptors() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    OutOfDescriptors(const OutOfDescriptors&) = delete;
    OutOfDescriptors& operator=(const OutOfDescriptors&) = delete;

private:
    rlimit saved_{};
};

TEST_F(SingleInstanceTest, IdleConnectionsNeitherPileUpNorKeepOutACopyAsking) {
    SingleInstance first(folder("a"));
    int activations = 0;
    ASSERT_TRUE(first.listen([&] { ++activations; }));
    const sockaddr_un address = addressOf(SingleInstance::serverName(folder("a")));
    // Taken once the listener is up, so its own descriptors are already in the count.
    const std::size_t before = openDescriptors();

    std::vector<UniqueFd> idle;
    const auto openIdle = [&](int count) {
        for (int i = 0; i < count; ++i) {
            idle.push_back(idleConnection(address));
            ASSERT_GE(idle.back().get(), 0);
        }
    };
    openIdle(300);
    QTest::qWait(20);
    EXPECT_EQ(SingleInstance(folder("a")).activateRunning(2000), Answer::Activated);
    openIdle(300);  // more behind it before the listener gets to it
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations == 1; }, 5000));

    QTest::qWait(20);
    // idle holds the 600 client ends, so the 8 are all that is left for the accepted ends. A
    // listener that kept every connection would go past this by hundreds.
    EXPECT_LE(openDescriptors(), before + idle.size() + 8) << "the listener holds a few connections at most";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(idle.begin(), idle.end(), [](const UniqueFd& fd) { return closedByPeer(fd.get()); });
        },
        10000))
        << "silent ones are dropped";
}

TEST_F(SingleInstanceTest, RunningOutOfDescriptorsDoesNotSpinTheEventLoop) {
    SingleInstance first(folder("a"));
    int activations = 0;
    ASSERT_TRUE(first.listen([&] { ++activations; }));
    const sockaddr_un address = addressOf(SingleInstance::serverName(folder("a")));
    std::vector<UniqueFd> waiting;
    // Created before the limit is in force, since no socket could be made under it; connecting
    // them later takes no new descriptor.
    for (int i = 0; i < 4; ++i) waiting.emplace_back(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));

    // The number of wake-ups without any strain. Under the limit 20 more are allowed, which a
    // listener retrying in a tight loop would far exceed in the same 300 ms.
    const int quiet = wakeUpsWhileIdle();
    {
        const OutOfDescriptors limit;
        for (const UniqueFd& fd : waiting)
            ASSERT_EQ(::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        // The listener cannot accept them; it must not try again and again meanwhile.
        EXPECT_LT(wakeUpsWhileIdle(), quiet + 20);
    }
    // Once descriptors are free again, the queue is served.
    EXPECT_EQ(SingleInstance(folder("a")).activateRunning(2000), Answer::Activated);
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations == 1; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::all_of(waiting.begin(), waiting.end(),
                               [](const UniqueFd& fd) { return closedByPeer(fd.get()); });
        },
        10000));
}

}  // namespace
}  // namespace tessary
