#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QStringList>
#include <QTemporaryDir>

#include "FileUserDefaults.h"
#include "PreferenceKeys.h"

namespace tessary {
namespace {

QStringList gLog;
void capture(QtMsgType, const QMessageLogContext&, const QString& message) { gLog << message; }

class FileUserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        gLog.clear();
        previous = qInstallMessageHandler(capture);
    }
    void TearDown() override { qInstallMessageHandler(previous); }

    QString path() const { return dir.filePath("preferences.json"); }
    void writeRaw(const QByteArray& bytes) const {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readRaw(const QString& p) const {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QtMessageHandler previous = nullptr;
};

TEST_F(FileUserDefaultsTest, TypesSurviveARestart) {
    {
        FileUserDefaults d(path());
        d.setBool(PrefKey::nameHide, true);
        d.setInteger(PrefKey::hideTime, 2);
        d.setString(PrefKey::pronVoice, "2");
        d.setString(PrefKey::language, "ティ 🇯🇵");
        d.setBool(keyName(OnboardKeys::onboardCompleted), true);
    }
    FileUserDefaults d(path());
    EXPECT_EQ(d.boolValue(PrefKey::nameHide), true);
    EXPECT_EQ(d.integerValue(PrefKey::hideTime), 2);
    EXPECT_EQ(d.stringValue(PrefKey::hideTime), std::nullopt);
    EXPECT_EQ(d.stringValue(PrefKey::pronVoice), "2");
    EXPECT_EQ(d.integerValue(PrefKey::pronVoice), std::nullopt);
    EXPECT_EQ(d.stringValue(PrefKey::language), "ティ 🇯🇵");
    EXPECT_TRUE(d.boolForKey(keyName(OnboardKeys::onboardCompleted)));
    EXPECT_FALSE(d.boolForKey(keyName(OnboardKeys::instructionCompleted)));
    EXPECT_TRUE(gLog.isEmpty());
    // Nothing but the file itself is left behind (no temporary files).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"preferences.json"});
}

TEST_F(FileUserDefaultsTest, MissingFileAndMissingDirectoryStartEmpty) {
    FileUserDefaults d(dir.filePath("a/b/preferences.json"));
    EXPECT_FALSE(d.valueForKey(PrefKey::hideTime));
    d.setInteger(PrefKey::hideTime, 8);
    EXPECT_EQ(FileUserDefaults(dir.filePath("a/b/preferences.json")).integerValue(PrefKey::hideTime), 8);
    EXPECT_TRUE(gLog.isEmpty());
}

TEST_F(FileUserDefaultsTest, DamagedFileReadsEmptyAndIsKeptAsideBeforeTheNextWrite) {
    const QByteArray damaged[] = {"{\"HIDE_TIME\": 2,", "[1,2]", "\xff\xfe garbage", "\"text\""};
    for (const auto& bytes : damaged) {
        for (const auto& f : QDir(dir.path()).entryList(QDir::Files)) QFile::remove(dir.filePath(f));
        gLog.clear();
        writeRaw(bytes);
        FileUserDefaults d(path());
        EXPECT_FALSE(d.valueForKey(PrefKey::hideTime)) << bytes.constData();
        EXPECT_EQ(gLog.size(), 1) << bytes.constData();
        EXPECT_EQ(readRaw(path()), bytes) << "reading must not touch the file";

        d.setInteger(PrefKey::hideTime, 4);
        ASSERT_FALSE(d.setAsidePath().isEmpty());
        EXPECT_EQ(readRaw(d.setAsidePath()), bytes);
        EXPECT_EQ(FileUserDefaults(path()).integerValue(PrefKey::hideTime), 4);
        EXPECT_EQ(gLog.size(), 1) << "one log line per damaged file";
    }
}

TEST_F(FileUserDefaultsTest, HandWrittenValuesOfOtherKindsAreReadAsAbsentAndKept) {
    writeRaw(R"({"HIDE_TIME": 2.5, "NAME_HIDE": "true", "PRON_HIDE": 1, "X": [1, {"a": null}], "Y": null})");
    FileUserDefaults d(path());
    EXPECT_EQ(d.integerValue(PrefKey::hideTime), std::nullopt);
    EXPECT_EQ(d.boolValue(PrefKey::nameHide), std::nullopt);
    EXPECT_EQ(d.integerValue(PrefKey::pronHide), 1);
    EXPECT_FALSE(d.valueForKey("X"));
    d.setInteger(PrefKey::hideTime, 2);
    const QByteArray saved = readRaw(path());
    EXPECT_TRUE(saved.contains("\"X\"")) << saved.constData();
    EXPECT_TRUE(saved.contains("\"Y\"")) << saved.constData();
    EXPECT_EQ(FileUserDefaults(path()).integerValue(PrefKey::hideTime), 2);
}

TEST_F(FileUserDefaultsTest, UnreadableFileIsNeverOverwritten) {
    // Something that exists at the path but cannot be read as a file (here a directory holding
    // a file) reads as empty and is moved aside whole before the first write.
    ASSERT_TRUE(QDir(dir.path()).mkpath("preferences.json"));
    QFile inner(path() + "/keep");
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
    inner.write("precious");
    inner.close();
    FileUserDefaults d(path());
    EXPECT_FALSE(d.valueForKey(PrefKey::hideTime));
    EXPECT_EQ(gLog.size(), 1);
    d.setInteger(PrefKey::hideTime, 4);
    ASSERT_FALSE(d.setAsidePath().isEmpty());
    EXPECT_EQ(readRaw(d.setAsidePath() + "/keep"), QByteArray("precious"));
    EXPECT_EQ(FileUserDefaults(path()).integerValue(PrefKey::hideTime), 4);
}

TEST_F(FileUserDefaultsTest, FailedWriteKeepsTheOldFileAndTheValueInMemory) {
    FileUserDefaults d(path());
    d.setInteger(PrefKey::hideTime, 2);
    const QByteArray before = readRaw(path());
    // A directory that refuses new files makes the atomic write fail before the rename.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool enforced = !QFile(dir.filePath("probe")).open(QIODevice::WriteOnly);
    d.setInteger(PrefKey::hideTime, 8);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(d.integerValue(PrefKey::hideTime), 8);
    if (!enforced) GTEST_SKIP() << "running as root: the directory cannot refuse writes";
    EXPECT_EQ(readRaw(path()), before);
}

}  // namespace
}  // namespace tessary
