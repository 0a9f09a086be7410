#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "LocalServices.h"

namespace tessary {
namespace {

TEST(LocalServices, OneRegistrationTokenPerInstallKeptPrivate) {
    QTemporaryDir dir;
    const QString token = messagingRegistrationToken(dir.path());
    EXPECT_EQ(token.size(), 64);
    EXPECT_EQ(messagingRegistrationToken(dir.path()), token);
    const auto permissions = QFile::permissions(dir.filePath("messaging-token"));
    EXPECT_TRUE(permissions & QFileDevice::ReadOwner);
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                QFileDevice::WriteOther));
    const QString line = registrationTokenLine(token);
    EXPECT_TRUE(line.startsWith("messaging:didReceiveRegistrationToken: "));
    EXPECT_FALSE(line.contains(token)) << "the whole token never reaches the log";

    // A damaged token file gives a new token.
    QFile f(dir.filePath("messaging-token"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a token");
    f.close();
    const QString fresh = messagingRegistrationToken(dir.path());
    EXPECT_EQ(fresh.size(), 64);
    EXPECT_NE(fresh, token);
}

TEST(LocalServices, LaunchEventsAreRecordedOnlyWhenAnalyticsIsOn) {
    QTemporaryDir dir;
    EXPECT_FALSE(recordLaunchEvent(dir.path(), "1.0", false));
    EXPECT_FALSE(QFile::exists(dir.filePath("analytics.jsonl")));
    EXPECT_TRUE(recordLaunchEvent(dir.path(), "1.0", true));
    EXPECT_TRUE(recordLaunchEvent(dir.path(), "1.0", true));
    QFile log(dir.filePath("analytics.jsonl"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const auto lines = log.readAll().trimmed().split('\n');
    EXPECT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains("\"event\":\"app_open\""));
}

}  // namespace
}  // namespace tessary
