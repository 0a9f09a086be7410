/*
 * Checks whom a single-instance socket is willing to talk to. The first cases read the user at the
 * other end of a socket, then play both ends inside one process by telling a SingleInstance which
 * user id to believe, so that each side can be made to distrust the other. The last case starts
 * the real executable while sockets already listen at places it might look, and checks that none
 * of them is contacted and that the app listens in a folder of its own. Activations and
 * connections are counted by callbacks, so the tests run the event loop before they trust a count.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <functional>

#include "app/LocalPeer.h"
#include "app/SingleInstance.h"
#include "app/UniqueFd.h"
#include "tests/desktop/SingleInstanceFixture.h"

namespace tessary {
namespace {

using Answer = SingleInstance::Answer;

// Compared before and after a takeover, the number shows whether the file at a path was replaced.
// lstat looks at the entry itself rather than at a link's target, and a failed call gives 0.
ino_t inodeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

TEST(LocalPeer, TellsTheUserAtTheOtherEnd) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const UniqueFd one(ends[0]), other(ends[1]);
    // This process made both ends, so the peer's user is its own effective user.
    EXPECT_EQ(peerUser(one.get()), ::geteuid());
    // A valid descriptor that is no socket has no peer, and the answer is then an empty optional,
    // not some user id.
    const UniqueFd notASocket(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    EXPECT_EQ(peerUser(notASocket.get()), std::nullopt);
}

// Two copies of the same user share one user id here; a side that believes only another user
// plays the part of a copy of someone else's.
TEST_F(SingleInstanceTest, EachSideBelievesOnlyACopyOfItsOwnUser) {
    const uid_t me = ::geteuid();
    // In the third row the asker trusts what it reached and so reports Activated, while the
    // listener drops the request: the answer alone does not prove that the callback ran, which is
    // why both are checked.
    const struct {
        const char* what;
        uid_t listenerBelieves;
        uid_t askerBelieves;
        Answer answer;
        int activations;
    } cases[] = {
        {"both this user's", me, me, Answer::Activated, 1},
        {"the listener another user's: told nothing", me, otherUser(), Answer::OtherUser, 0},
        {"the asker another user's: dropped unread", otherUser(), me, Answer::Activated, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SingleInstance first(folder("a"), c.listenerBelieves);
        int activations = 0;
        ASSERT_TRUE(first.listen([&] { ++activations; }));
        EXPECT_EQ(SingleInstance(folder("a"), c.askerBelieves).activateRunning(500), c.answer);
        if (c.activations > 0) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return activations == c.activations; }, 2000));
        }
        // Runs the event loop a little longer, so that an unwanted callback, or a second one, has
        // time to be counted.
        QTest::qWait(50);
        EXPECT_EQ(activations, c.activations);
    }
}

TEST_F(SingleInstanceTest, ASocketOfAnotherUsersIsIgnoredAndTakenOver) {
    SingleInstance theirs(folder("a"));
    int theirActivations = 0;
    ASSERT_TRUE(theirs.listen([&] { ++theirActivations; }));
    const ino_t theirSocket = inodeOf(SingleInstance::serverName(folder("a")));

    SingleInstance mine(folder("a"), otherUser());  // to which `theirs` is someone else's
    EXPECT_EQ(mine.activateRunning(500), Answer::OtherUser);
    ASSERT_TRUE(mine.listen([] {})) << "starts as if nobody ran";
    EXPECT_NE(inodeOf(SingleInstance::serverName(folder("a"))), theirSocket);
    // This asker believes this user, just as `theirs` does, so its request would be counted there
    // if the name still led to that socket.
    SingleInstance(folder("a")).activateRunning(500);
    QTest::qWait(50);
    EXPECT_EQ(theirActivations, 0) << "the name no longer leads to them";
}

// The app itself, without a runtime folder, where the shared temporary folder is open to
// anyone: sockets planted there ahead of it are never asked, and it starts as usual.
TEST_F(SingleInstanceTest, TheAppIsNotTurnedAwayBySocketsPlantedInTheTemporaryFolder) {
    const QString ours = QStringLiteral("tessary-%1").arg(::geteuid());
    // The mode is set by chmod because the one given to mkdir is cut by the umask; 0777 would
    // usually end up as 0755.
    const auto madeWith = [](const QDir& tmp, const QString& name, mode_t mode) {
        return tmp.mkdir(name) && ::chmod(QFile::encodeName(tmp.filePath(name)).constData(), mode) == 0;
    };
    // The first row leaves the app's usual folder name free. The other two occupy it with
    // something the app must not use, which sends it to `run` in its data folder.
    const struct {
        const char* what;
        QString folder;  // in the temporary folder, where the planted socket listens
        std::function<bool(const QDir&)> prepare;
        bool inDataFolder;  // where the app's own goes: else in ours in the temporary folder
    } cases[] = {
        {"the name in the temporary folder itself", ".", [](const QDir&) { return true; }, false},
        {"a folder open to all in place of ours", ours, [&](const QDir& tmp) { return madeWith(tmp, ours, 0777); },
         true},
        {"a link in place of ours", "planted",
         [&](const QDir& tmp) {
             return madeWith(tmp, "planted", 0700) && QFile::link(tmp.filePath("planted"), tmp.filePath(ours));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir temporary;
        QTemporaryDir dataFolder;
        const QDir tmp(temporary.path());
        // Only the file name is taken over: the folder part comes from this process's environment,
        // which differs from the one the app gets below.
        const QString file = QFileInfo(SingleInstance::serverName(dataFolder.path())).fileName();
        ASSERT_TRUE(c.prepare(tmp));
        QLocalServer planted;
        planted.setSocketOptions(QLocalServer::WorldAccessOption);
        ASSERT_TRUE(planted.listen(QDir(tmp.filePath(c.folder)).filePath(file)));
        int asked = 0;
        QObject::connect(&planted, &QLocalServer::newConnection, [&] { ++asked; });

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("XDG_RUNTIME_DIR");
        environment.insert("TMPDIR", temporary.path());
        QProcess app;
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(QStringLiteral(TESSARY_EXECUTABLE), {"--data-dir", dataFolder.path()});
        ASSERT_TRUE(app.waitForStarted());
        // It listens in a folder of its own.
        const QString expected =
            QDir(c.inDataFolder ? QDir(dataFolder.path()).filePath("run") : tmp.filePath(ours)).filePath(file);
        // The socket file shows that the app is past asking and now listens. The wait also keeps
        // this process's event loop running, which `planted` needs to report a connection.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(expected); }, 20000));
        EXPECT_EQ(app.state(), QProcess::Running);
        EXPECT_EQ(asked, 0);
        app.terminate();
        app.waitForFinished(5000);
    }
}

}  // namespace
}  // namespace tessary
