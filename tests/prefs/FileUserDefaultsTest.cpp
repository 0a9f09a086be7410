/*
 * Tests FileUserDefaults, a preference store kept in one JSON file, against real files in a
 * temporary directory. A test usually plants something at the path or lets one instance write it,
 * then builds a fresh instance on the same path to see what a restart would see. The fixture
 * diverts Qt's log into gLog, so warnings are counted as well as values. Much of it pins one rule:
 * what cannot be read as settings reads as empty, is logged once, and is moved to setAsidePath()
 * by the first write instead of being overwritten.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "platform/prefs/FileUserDefaults.h"
#include "core/PreferenceKeys.h"

namespace tessary {
namespace {

// Global because qInstallMessageHandler takes a plain function pointer, which cannot carry the
// fixture along. SetUp empties it, and tests that loop over cases clear it again for each case.
QStringList gLog;
// Drops the message type, so a debug line counts as much as a warning in the size checks.
void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    gLog << message;
}

class FileUserDefaultsTest : public ::testing::Test {
protected:
    // If the directory is not valid, the assertion returns before the handler is installed.
    // TearDown still runs then, and passing it the null `previous` simply restores Qt's default
    // handler.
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
    // A file that cannot be opened gives empty bytes, the same as an empty file, so a comparison
    // proves that the file exists only when the expected bytes are not empty.
    QByteArray readRaw(const QString& p) const {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Removed with its contents when the fixture is destroyed, and each test has its own fixture,
    // so no file passes from one test to the next.
    QTemporaryDir dir;
    QtMessageHandler previous = nullptr;
};

TEST_F(FileUserDefaultsTest, TypesSurviveARestart) {
    {
        // The block destroys this instance before the second one opens the file, so the values
        // below must come from disk.
        FileUserDefaults d(path());
        d.setBool(PrefKey::nameHide, true);
        d.setInteger(PrefKey::hideTime, 2);
        d.setString(PrefKey::pronVoice, "2");
        // The flag lies outside the basic plane: surrogate pairs in the QString, four-byte
        // sequences in UTF-8. It checks that both conversions keep them whole.
        d.setString(PrefKey::language, "ティ 🇯🇵");
        d.setBool(keyName(OnboardKeys::onboardCompleted), true);
    }
    FileUserDefaults d(path());
    EXPECT_EQ(d.boolValue(PrefKey::nameHide), true);
    EXPECT_EQ(d.integerValue(PrefKey::hideTime), 2);
    // Kinds are not converted into each other: the stored integer 2 is no string, and the stored
    // string "2" below is no integer.
    EXPECT_EQ(d.stringValue(PrefKey::hideTime), std::nullopt);
    EXPECT_EQ(d.stringValue(PrefKey::pronVoice), "2");
    EXPECT_EQ(d.integerValue(PrefKey::pronVoice), std::nullopt);
    EXPECT_EQ(d.stringValue(PrefKey::language), "ティ 🇯🇵");
    EXPECT_TRUE(d.boolForKey(keyName(OnboardKeys::onboardCompleted)));
    // This key was never set. boolForKey returns false for it, where the typed getters return an
    // empty optional.
    EXPECT_FALSE(d.boolForKey(keyName(OnboardKeys::instructionCompleted)));
    EXPECT_TRUE(gLog.isEmpty());
    // Nothing but the file itself is left behind (no temporary files).
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"preferences.json"});
}

TEST_F(FileUserDefaultsTest, MissingFileAndMissingDirectoryStartEmpty) {
    // Neither `a` nor `b` exists yet. Reading must accept that silently, and the first write has
    // to create both.
    FileUserDefaults d(dir.filePath("a/b/preferences.json"));
    EXPECT_FALSE(d.valueForKey(PrefKey::hideTime));
    d.setInteger(PrefKey::hideTime, 8);
    EXPECT_EQ(FileUserDefaults(dir.filePath("a/b/preferences.json")).integerValue(PrefKey::hideTime), 8);
    EXPECT_TRUE(gLog.isEmpty());
}

TEST_F(FileUserDefaultsTest, DamagedFileReadsEmptyAndIsKeptAsideBeforeTheNextWrite) {
    // In turn: an object cut short, valid JSON that is an array, bytes that are not UTF-8, and
    // valid JSON that is a bare string. The first still shows a readable HIDE_TIME of 2, which
    // must not be salvaged.
    const QByteArray damaged[] = {"{\"HIDE_TIME\": 2,", "[1,2]", "\xff\xfe garbage", "\"text\""};
    for (const auto& bytes : damaged) {
        // Clears the previous case's settings file and its set-aside copy, so the path checked
        // below belongs to this case.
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
        // Still the one line from loading: neither the move aside nor the reopening of the new
        // file adds another.
        EXPECT_EQ(gLog.size(), 1) << "one log line per damaged file";
    }
}

TEST_F(FileUserDefaultsTest, HandWrittenValuesOfOtherKindsAreReadAsAbsentAndKept) {
    // The file as a whole is valid, so only single values are refused: 2.5 is no integer and
    // "true" in quotes is no bool, while 1 is read as an integer. X and Y are of kinds that no
    // getter returns.
    writeRaw(R"({"HIDE_TIME": 2.5, "NAME_HIDE": "true", "PRON_HIDE": 1, "X": [1, {"a": null}], "Y": null})");
    FileUserDefaults d(path());
    EXPECT_EQ(d.integerValue(PrefKey::hideTime), std::nullopt);
    EXPECT_EQ(d.boolValue(PrefKey::nameHide), std::nullopt);
    EXPECT_EQ(d.integerValue(PrefKey::pronHide), 1);
    EXPECT_FALSE(d.valueForKey("X"));
    d.setInteger(PrefKey::hideTime, 2);
    const QByteArray saved = readRaw(path());
    // A save rewrites the file, so entries the store cannot use must be carried through it or a
    // user's hand edits would be lost.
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
    // Finding the inner file under the new name shows that the directory was renamed with its
    // contents, not emptied or recreated.
    EXPECT_EQ(readRaw(d.setAsidePath() + "/keep"), QByteArray("precious"));
    EXPECT_EQ(FileUserDefaults(path()).integerValue(PrefKey::hideTime), 4);
}

// A folder that can be made to refuse new files: by its permissions, or, for root, whom
// permissions do not stop, as a small file system of its own remounted read-only.
class RefusingFolder {
public:
    explicit RefusingFolder(QString path) : path_(std::move(path)) {
        QDir().mkpath(path_);
        // Root may still lack the right to mount, as in many containers. mounted_ then stays
        // false, refuse() falls back to permissions that do not stop root, and its probe reports
        // that.
        if (::geteuid() == 0) mounted_ = ::mount("tmpfs", path_.toLocal8Bit().constData(), "tmpfs", 0, "size=64k") == 0;
    }
    // Makes the folder writable first and then detaches the mount, even if busy, so that the
    // fixture's temporary directory can be deleted afterwards.
    ~RefusingFolder() {
        allow();
        if (mounted_) ::umount2(path_.toLocal8Bit().constData(), MNT_DETACH);
    }
    // A copy would undo the same mount or permissions a second time.
    RefusingFolder(const RefusingFolder&) = delete;
    RefusingFolder& operator=(const RefusingFolder&) = delete;

    const QString& path() const { return path_; }
    // Whether new files are refused now.
    bool refuse() {
        if (mounted_)
            ::mount("tmpfs", path_.toLocal8Bit().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k");
        else
            QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // Tries a real write instead of relying on the results of the calls above. When the open
        // succeeds it leaves an empty `probe` file behind, which does not matter because the
        // caller then skips its directory check.
        return !QFile(path_ + "/probe").open(QIODevice::WriteOnly);
    }
    // Does no harm when the folder is already writable; the destructor calls it again after the
    // test has.
    void allow() {
        if (mounted_)
            ::mount("tmpfs", path_.toLocal8Bit().constData(), "tmpfs", MS_REMOUNT, "size=64k");
        else
            QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

private:
    QString path_;
    // Set once in the constructor; refuse(), allow() and the destructor all choose their method by
    // it.
    bool mounted_ = false;
};

TEST_F(FileUserDefaultsTest, FailedWriteKeepsTheOldFileAndTheValueInMemory) {
    RefusingFolder folder(dir.filePath("refusing"));
    const QString file = folder.path() + "/preferences.json";
    FileUserDefaults d(file);
    d.setInteger(PrefKey::hideTime, 2);
    const QByteArray before = readRaw(file);
    ASSERT_FALSE(before.isEmpty());
    // The atomic write fails before its rename.
    const bool refused = folder.refuse();
    d.setInteger(PrefKey::hideTime, 8);
    folder.allow();
    // Checked before the skip, because memory must hold 8 whether or not the disk took the write.
    EXPECT_EQ(d.integerValue(PrefKey::hideTime), 8);
    // Without a refusal the second write succeeds and the file rightly differs from `before`.
    if (!refused) GTEST_SKIP() << "this folder cannot be made to refuse writes here";
    EXPECT_EQ(readRaw(file), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"preferences.json"})
        << "a half-written file was left behind";
}

TEST_F(FileUserDefaultsTest, FifoOrDeviceInPlaceOfTheFileNeverBlocksAndIsMovedAside) {
    // Opening a FIFO with no writer would wait forever; a device is no settings file either.
    struct Case {
        const char* what;
        // Returns void, as ASSERT_EQ needs; a failed assertion leaves only the lambda, not the
        // test.
        std::function<void(const QString&)> plant;
        std::filesystem::file_type type;
    };
    const Case cases[] = {
        {"a FIFO", [](const QString& p) { ASSERT_EQ(::mkfifo(p.toLocal8Bit().constData(), 0600), 0); },
         std::filesystem::file_type::fifo},
        {"a link to a device", [](const QString& p) { std::filesystem::create_symlink("/dev/zero", p.toStdString()); },
         std::filesystem::file_type::symlink},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path());
        // QDir::Files alone passes over a FIFO, so System is added to reach the one set aside by
        // the previous case.
        for (const auto& f : QDir(dir.path()).entryList(QDir::System | QDir::Files)) QFile::remove(dir.filePath(f));
        gLog.clear();
        c.plant(path());
        FileUserDefaults d(path());
        EXPECT_FALSE(d.valueForKey(PrefKey::hideTime));
        EXPECT_EQ(gLog.size(), 1);
        d.setInteger(PrefKey::hideTime, 4);
        ASSERT_FALSE(d.setAsidePath().isEmpty());
        // Moved aside as it was: the same kind of thing, not read, not followed.
        EXPECT_EQ(std::filesystem::symlink_status(d.setAsidePath().toStdString()).type(), c.type);
        EXPECT_EQ(FileUserDefaults(path()).integerValue(PrefKey::hideTime), 4);
    }
}

TEST_F(FileUserDefaultsTest, LinkToValidSettingsIsMovedAsideAndSettingsThenPersist) {
    // A link is not our file, even to settings of ours: it is not read, the link itself is moved
    // aside, and from then on the settings are saved to a file of our own.
    const QString elsewhere = dir.filePath("elsewhere.json");
    // Valid settings holding 8: following the link would yield a value below, where absence is
    // expected.
    const QByteArray theirs = R"({"HIDE_TIME": 8})";
    {
        QFile f(elsewhere);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(theirs);
    }
    ASSERT_TRUE(QFile::link(elsewhere, path()));
    {
        FileUserDefaults d(path());
        EXPECT_FALSE(d.valueForKey(PrefKey::hideTime)) << "started from the defaults";
        ASSERT_EQ(gLog.size(), 1);
        EXPECT_TRUE(gLog[0].contains("symbolic link")) << gLog[0].toStdString();
        d.setInteger(PrefKey::hideTime, 2);
        // The first write moves the link away; this one must land in the new regular file, and its
        // 1 is what the restart finds.
        d.setInteger(PrefKey::hideTime, 1);
        ASSERT_FALSE(d.setAsidePath().isEmpty());
        EXPECT_TRUE(d.setAsidePath().startsWith(path() + ".damaged-")) << d.setAsidePath().toStdString();
        EXPECT_EQ(QFileInfo(d.setAsidePath()).symLinkTarget(), elsewhere) << "the link itself, moved";
    }
    // Saving through the link would have changed this file.
    EXPECT_EQ(readRaw(elsewhere), theirs);
    EXPECT_FALSE(QFileInfo(path()).isSymLink());
    EXPECT_TRUE(QFileInfo(path()).isFile());
    EXPECT_EQ(FileUserDefaults(path()).integerValue(PrefKey::hideTime), 1) << "saved across a restart";
    EXPECT_EQ(gLog.size(), 1) << "nothing failed to save";
}

TEST_F(FileUserDefaultsTest, ParseKeepsEachKindApart) {
    struct Case {
        QByteArray bytes;
        bool parses;
        // Counts the bools, integers and strings: A, B and C in the second case make 3.
        std::size_t values;
        // Counts the entries kept without being usable: 1.5 and null make 2. 1e300 lands here too,
        // being a number far beyond any integer type.
        qsizetype others;
    };
    const Case cases[] = {
        {"{}", true, 0, 0},
        {R"({"A": true, "B": 3, "C": "x", "D": 1.5, "E": null})", true, 3, 2},
        {R"({"A": 1e300})", true, 0, 1},
        {"[]", false, 0, 0},
        {"", false, 0, 0},
        {"{\"A\": tru", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        const auto parsed = FileUserDefaults::parse(c.bytes);
        ASSERT_EQ(parsed.has_value(), c.parses);
        if (!parsed) continue;
        EXPECT_EQ(parsed->values.size(), c.values);
        EXPECT_EQ(parsed->others.size(), c.others);
    }
}

}  // namespace
}  // namespace tessary
