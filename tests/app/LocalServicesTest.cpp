/*
 * Exercises the two files that the local services keep in the data folder: the messaging token and
 * the analytics log. Each test works in a fresh temporary folder, calls the functions with its
 * path and then inspects what is on disk. The last test puts a link or a FIFO where a file should
 * be and checks that the functions report failure and leave the link's target alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/LocalServices.h"

namespace tessary {
namespace {

// The second call has to read back the stored token, so both calls give the same 64 characters.
// Only the owner may read or write the file.
TEST(LocalServices, OneRegistrationTokenPerInstallKeptPrivate) {
    QTemporaryDir dir;
    const QString token = messagingRegistrationToken(dir.path());
    EXPECT_EQ(token.size(), 64);
    EXPECT_EQ(messagingRegistrationToken(dir.path()), token);
    const auto permissions = QFile::permissions(dir.filePath("messaging-token"));
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    EXPECT_FALSE(permissions &
                 (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    const QString line = registrationTokenLine(token);
    EXPECT_TRUE(line.startsWith("messaging:didReceiveRegistrationToken: "));
    EXPECT_FALSE(line.contains(token)) << "the whole token never reaches the log";

    // A damaged token file gives a new token.
    QFile f(dir.filePath("messaging-token"));
    // Opening with WriteOnly empties the file first, so nothing of the old token remains for the
    // next call to find.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a token");
    f.close();
    const QString fresh = messagingRegistrationToken(dir.path());
    EXPECT_EQ(fresh.size(), 64);
    EXPECT_NE(fresh, token);
}

TEST(LocalServices, LaunchEventsAreRecordedOnlyWhenAnalyticsIsOn) {
    QTemporaryDir dir;
    // With analytics off, the call returns false and does not even create the log.
    EXPECT_FALSE(recordLaunchEvent(dir.path(), "1.0", false));
    EXPECT_FALSE(QFile::exists(dir.filePath("analytics.jsonl")));
    EXPECT_TRUE(recordLaunchEvent(dir.path(), "1.0", true));
    EXPECT_TRUE(recordLaunchEvent(dir.path(), "1.0", true));
    QFile log(dir.filePath("analytics.jsonl"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log holds one JSON object a line, and calls append. Trimming drops the final line break,
    // which would otherwise count as a third, empty line.
    const auto lines = log.readAll().trimmed().split('\n');
    EXPECT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains("\"event\":\"app_open\""));
}

// What can be planted in place of a file of ours in the data folder.
struct Planted {
    const char* what;
    std::function<void(const QDir&, const QString& place)> plant;
};
// The dangling link matters because an ordinary open for writing would follow it and create the
// target. A FIFO with no reader would block such an open, so a function that opened it plainly
// would hang the test.
const Planted kPlanted[] = {
    {"a link to someone else's file",
     [](const QDir& d, const QString& place) { ASSERT_TRUE(QFile::link(d.filePath("victim"), place)); }},
    {"a dangling link",
     [](const QDir& d, const QString& place) { ASSERT_TRUE(QFile::link(d.filePath("nowhere"), place)); }},
    {"a FIFO",
     [](const QDir&, const QString& place) { ASSERT_EQ(::mkfifo(place.toLocal8Bit().constData(), 0600), 0); }},
};

// A file that cannot be opened reads as empty, which differs from the victim's text and so fails
// the comparison.
QByteArray contentsOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(LocalServices, TokenAndLogAreNeverWrittenThroughWhatStandsInTheirPlace) {
    for (const char* name : {"messaging-token", "analytics.jsonl"}) {
        for (const auto& planted : kPlanted) {
            SCOPED_TRACE(std::string(name) + ", " + planted.what);
            // A new folder for each of the six pairs of file name and obstacle, so that nothing
            // planted earlier is in the way.
            QTemporaryDir dir;
            const QDir d(dir.path());
            {
                // The inner block closes the file, so its text is on disk before anything links to
                // it.
                QFile victim(d.filePath("victim"));
                ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
                victim.write("root's file");
            }
            planted.plant(d, d.filePath(name));
            if (std::string(name) == "messaging-token")
                EXPECT_EQ(messagingRegistrationToken(dir.path()), QString()) << "no token is kept";
            else
                EXPECT_FALSE(recordLaunchEvent(dir.path(), "1.0", true));
            EXPECT_EQ(contentsOf(d.filePath("victim")), QByteArray("root's file"));
            // Shows that the dangling link was not followed; for the other two obstacles this name
            // was never used.
            EXPECT_FALSE(QFileInfo::exists(d.filePath("nowhere")));
        }
    }
}

}  // namespace
}  // namespace tessary
