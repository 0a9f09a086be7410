/*
 * Checks that one data folder has one running copy: a new copy asks with activateRunning() whether
 * another is there, and listen() claims the socket, whose name comes from the folder. The fixture
 * gives each test a runtime folder of its own, so sockets from different tests do not meet. Most
 * cases play both copies inside this process, where the first copy's callback needs the event loop
 * to turn, hence the waits after each request. The last case starts the real application.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>

#include "app/SingleInstance.h"
#include "tests/desktop/SingleInstanceFixture.h"

namespace tessary {
namespace {

using Answer = SingleInstance::Answer;

TEST_F(SingleInstanceTest, ASecondStartOnTheSameFolderBringsTheFirstForward) {
    SingleInstance first(folder("a"));
    EXPECT_EQ(first.activateRunning(200), Answer::Nobody) << "nobody runs yet";
    int activations = 0;
    ASSERT_TRUE(first.listen([&] { ++activations; }));

    // The same folder, however it is spelled, finds the first copy; another folder does not.
    const struct {
        QString folder;
        Answer answer;
    } cases[] = {
        {folder("a"), Answer::Activated},
        {folder("a") + "/", Answer::Activated},
        {folder("b") + "/../a", Answer::Activated},
        {folder("b"), Answer::Nobody},
    };
    int expected = 0;
    for (const auto& c : cases) {
        SingleInstance second(c.folder);
        EXPECT_EQ(second.activateRunning(500), c.answer) << c.folder.toStdString();
        // For the other folder the count stays as it is, so the wait below passes at once.
        if (c.answer == Answer::Activated) ++expected;
        EXPECT_TRUE(QTest::qWaitFor([&] { return activations == expected; }, 2000)) << c.folder.toStdString();
    }
    // The waits above end as soon as the count is reached; this one gives a surplus activation
    // time to show.
    QTest::qWait(50);
    EXPECT_EQ(activations, expected);
}

TEST_F(SingleInstanceTest, SomethingElseOnTheSocketActivatesNothing) {
    SingleInstance first(folder("a"));
    int activations = 0;
    ASSERT_TRUE(first.listen([&] { ++activations; }));
    // A short line, a long run without a line end, and a connection that closes without having
    // sent anything.
    for (const QByteArray& junk : {QByteArray("hello\n"), QByteArray(4096, 'x'), QByteArray()}) {
        QLocalSocket socket;
        socket.connectToServer(SingleInstance::serverName(folder("a")));
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(junk);
        socket.waitForBytesWritten(1000);
        QTest::qWait(50);
        socket.disconnectFromServer();
    }
    QTest::qWait(50);
    EXPECT_EQ(activations, 0);
}

TEST_F(SingleInstanceTest, TheSocketOfACopyThatDiedIsTakenOver) {
    const QString name = SingleInstance::serverName(folder("a"));
    ASSERT_TRUE(name.startsWith(runtime.path())) << "in the user's runtime folder";
    {
        // A plain file with the socket's name is enough: nothing accepts connections behind it, so
        // asking finds nobody and listen() has to put its own socket in its place.
        QFile stale(name);  // left behind by a copy that was killed
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    SingleInstance next(folder("a"));
    EXPECT_EQ(next.activateRunning(200), Answer::Nobody);
    int activations = 0;
    ASSERT_TRUE(next.listen([&] { ++activations; }));
    EXPECT_EQ(SingleInstance(folder("a")).activateRunning(500), Answer::Activated);
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations == 1; }, 2000));
}

TEST_F(SingleInstanceTest, ALiveCopyIsNeverDisplaced) {
    SingleInstance first(folder("a"));
    int firstActivations = 0;
    ASSERT_TRUE(first.listen([&] { ++firstActivations; }));
    SingleInstance intruder(folder("a"));
    EXPECT_FALSE(intruder.listen([] {})) << "the name is taken by a live copy";
    EXPECT_TRUE(first.isListening());
    // A refused listen() must also leave the socket file alone; if it had removed it, this request
    // would find nobody.
    EXPECT_EQ(SingleInstance(folder("a")).activateRunning(500), Answer::Activated);
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstActivations == 1; }, 2000));
}

TEST_F(SingleInstanceTest, TheSocketIsTheOwnersAloneAndGoesWithTheCopy) {
    const QString name = SingleInstance::serverName(folder("a"));
    {
        SingleInstance first(folder("a"));
        ASSERT_TRUE(first.listen([] {}));
        struct stat info {};
        // lstat looks at the entry itself, so a link pointing to a socket elsewhere would not
        // pass.
        ASSERT_EQ(::lstat(QFile::encodeName(name).constData(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        // The mask keeps the group and other bits: mode 0600 leaves 0, while 0660 would leave 060.
        EXPECT_EQ(info.st_mode & 077, 0u) << "no one else may connect";
        // Sockets are listed only with QDir::System, so the single entry is the socket itself and
        // a lock or temporary file would make it two.
        EXPECT_EQ(QDir(runtime.path()).entryList(QDir::System | QDir::Files).size(), 1) << "nothing left beside it";
    }
    EXPECT_FALSE(QFile::exists(name)) << "removed when the copy ends";

    // A name taken over by a later copy is left to it.
    auto first = std::make_unique<SingleInstance>(folder("a"));
    ASSERT_TRUE(first->listen([] {}));
    // Only the name goes; the first copy still holds its open socket and does not know. When it
    // ends, the file under that name belongs to the second copy, so it must not remove it by name
    // alone.
    ASSERT_TRUE(QFile::remove(name));  // as if the first copy hung and the name were freed
    SingleInstance second(folder("a"));
    ASSERT_TRUE(second.listen([] {}));
    first.reset();
    EXPECT_TRUE(QFile::exists(name));
    EXPECT_EQ(SingleInstance(folder("a")).activateRunning(500), Answer::Activated);
}

// The app itself: a second start on the same folder ends at once, and automation runs are
// left out of it.
TEST_F(SingleInstanceTest, TheAppStartedTwiceOnOneFolderOpensOneWindow) {
    const QString app = QStringLiteral(TESSARY_EXECUTABLE);
    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    first.start(app, {"--data-dir", folder("a")});
    ASSERT_TRUE(first.waitForStarted());
    // The socket file is the sign that the first copy has claimed the folder; a second one started
    // earlier might find nobody. The child processes inherit the runtime folder set by the
    // fixture, so the name worked out here is the one they use.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(SingleInstance::serverName(folder("a"))); }, 20000));

    QProcess second;
    second.start(app, {"--data-dir", folder("a")});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("already running"));

    QProcess automated;  // not turned away: it answers its commands
    automated.start(app, {"--automation", "--data-dir", folder("b")});
    automated.write("quit\n");
    // Closing the channel ends the input after the one command, so the run cannot sit waiting for
    // more.
    automated.closeWriteChannel();
    ASSERT_TRUE(automated.waitForFinished(20000));
    EXPECT_TRUE(automated.readAllStandardOutput().contains("\"ok\":true"));

    first.terminate();
    first.waitForFinished(5000);
}

}  // namespace
}  // namespace tessary

// No window is opened in this process, so a QCoreApplication is enough; the sockets and waits need
// its event loop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
