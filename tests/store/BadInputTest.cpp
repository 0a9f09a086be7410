/*
 * Puts the word store up against foreign files, unusable paths, failing or full disks, read-only
 * folders, stray logs and symbolic links. In most tests openWordStore must either refuse, leaving
 * the files byte for byte as they were, or give a store that keeps its saved words through failed
 * writes. FailingVfs makes SQLite's disk calls fail on demand, while TinyDisk mounts a small real
 * file system where that is permitted. Reports to observers arrive through the virtual clock, so
 * tests call clock.advance(0) before they read a ReportLog.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>

#include "tests/store/FailingVfs.h"
#include "tests/store/StoreTestSupport.h"

using namespace tessary;
using namespace tessary::testing;

namespace {

namespace fs = std::filesystem;

// The same seed gives the same bytes in each run, so a failure can be repeated. The cast keeps the
// low byte of each number.
std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (auto& b : bytes) b = static_cast<char>(random());
    return bytes;
}

// Runs SQL over a connection of its own, either to make a foreign database or to write into the
// store's file from outside. It returns void because ASSERT macros need that.
void makeSqlite(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A word of about 60 KB, so a small disk fills after a few saves.
Word heavyWord(int i) {
    Word word = sampleWord(std::to_string(i));
    std::string recording = randomBytes(45000, i);
    // Turns each byte into a letter from A to Z: 200 % 26 is 18, which gives 'S'. Without the
    // unsigned cast, bytes above 127 could be negative and fall below 'A'.
    for (auto& c : recording) c = static_cast<char>('A' + (static_cast<unsigned char>(c) % 26));
    word.setSuk(std::move(recording));
    return word;
}

class BadInputTest : public ::testing::Test {
protected:
    TempDir dir;
    VirtualClock clock;
};

TEST_F(BadInputTest, FilesThatAreNotOurStoreAreLeftUntouched) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    // The header case takes 16 bytes from a 15-letter literal, so the closing null that belongs to
    // SQLite's header is included; 8176 more bytes make 8192.
    const Case cases[] = {
        {"text", [](const fs::path& f) { writeBytes(f, "these are my notes, not a database\n"); }},
        {"random bytes", [](const fs::path& f) { writeBytes(f, randomBytes(8192, 1)); }},
        {"database header then garbage",
         [](const fs::path& f) { writeBytes(f, std::string("SQLite format 3", 16) + randomBytes(8176, 2)); }},
        {"another program's database",
         [](const fs::path& f) { makeSqlite(f, "CREATE TABLE notes(x); INSERT INTO notes VALUES('keep me');"); }},
        {"a words table of another shape",
         [](const fs::path& f) {
             makeSqlite(f, "CREATE TABLE words(id TEXT, spelling TEXT); INSERT INTO words VALUES('1','x');");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so the listing shows only what this case and the attempt
        // to open it put there.
        TempDir here;
        const fs::path file = here / "remember.sqlite3";
        c.make(file);
        const std::string before = fileBytes(file);
        const auto filesBefore = listing(here.path());
        EXPECT_EQ(openWordStore(file, clock), nullptr);
        EXPECT_EQ(fileBytes(file), before);
        EXPECT_EQ(listing(here.path()), filesBefore);  // no journal or WAL left beside it
    }
}

TEST_F(BadInputTest, PathsThatCannotHoldAStoreGiveNoHandle) {
    writeBytes(dir / "plain-file", "x");
    fs::create_directory(dir / "a-folder");
    // An empty path, a path that is itself a folder, and a path that runs through a plain file as
    // if it were a folder.
    for (const fs::path& path : {fs::path(), dir / "a-folder", dir / "plain-file" / "remember.sqlite3"}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(openWordStore(path, clock), nullptr);
    }
    EXPECT_EQ(fileBytes(dir / "plain-file"), "x");
    EXPECT_TRUE(fs::is_empty(dir / "a-folder"));
}

TEST_F(BadInputTest, FailedWritesChangeNothingAndReportNothing) {
    FailingVfs disk;
    const fs::path file = dir / "remember.sqlite3";
    {
        auto store = openWordStore(file, clock);
        ASSERT_TRUE(store);
        store->add(sampleWord("a"));
        store->add(sampleWord("b"));
        ReportLog log;
        auto token = store->observe(log.handler());
        // Delivers the initial report now. The words a and b were added before observing, so they
        // do not count as updates later.
        clock.advance(0);

        // Lets earlier writes finish first, so that the failures strike only the calls made below.
        waitForDisk(file);
        disk.setFailing(true);
        store->add(sampleWord("c"));
        store->remove(sampleWord("a"));
        store->removeAll();
        clock.advance(0);
        // Shows that the disk calls really failed; otherwise an unchanged list would prove
        // nothing.
        EXPECT_GT(disk.failedCalls(), 0);
        EXPECT_EQ(names(store->all()), (std::vector<std::string>{"name a", "name b"}));
        EXPECT_EQ(log.updates(), 0u);

        disk.setFailing(false);  // room again: the store goes on
        store->add(sampleWord("d"));
        clock.advance(0);
        ASSERT_EQ(log.updates(), 1u);
        // The new word comes third, at index 2, right after the two kept words: the failed add of
        // c left no gap.
        EXPECT_EQ(log.reports.back().insertions, std::vector<std::size_t>{2});
    }
    EXPECT_EQ(integrityCheck(file), "ok");
    // Opens the file anew, so the names come from disk and not from the first store's memory.
    auto store = openWordStore(file, clock);
    ASSERT_TRUE(store);
    EXPECT_EQ(names(store->all()), (std::vector<std::string>{"name a", "name b", "name d"}));
}

TEST_F(BadInputTest, ListThatCannotBeReadEndsObservationsWithAnError) {
    // The write either fails on its own pages, or already when it takes in a commit made by
    // another connection since the store last looked.
    for (const bool otherWroteLast : {false, true}) {
        SCOPED_TRACE(otherWroteLast ? "another connection wrote last" : "the store wrote last");
        FailingVfs disk;
        TempDir here;
        const fs::path file = here / "remember.sqlite3";
        auto store = openWordStore(file, clock);
        ASSERT_TRUE(store);
        waitForDisk(file);  // the store's own write at opening comes first
        store->add(sampleWord("a"));
        ReportLog log;
        auto token = store->observe(log.handler());
        clock.advance(0);
        std::vector<std::string> expected{"name a"};
        if (otherWroteLast) {
            // Commits through a second connection, so the open store finds a change it did not
            // make. Only the id and name are given.
            makeSqlite(file, "INSERT INTO words(id, name) VALUES('theirs', 'name theirs')");
            expected.push_back("name theirs");
        }

        waitForDisk(file);
        disk.setFailing(true);
        // With writes alone failing, the store could still read its list back, as in the test
        // before; failing reads take that away too.
        disk.setFailingReads(true);
        store->add(sampleWord("b"));  // fails, and the list cannot be read back
        clock.advance(0);
        // The initial report and then the error. The failed add of c below must not add a third,
        // since an error ends the observation.
        ASSERT_EQ(log.reports.size(), 2u);
        EXPECT_EQ(log.reports[1].kind, StoreChange::Kind::error);
        EXPECT_FALSE(log.reports[1].error.empty());
        store->add(sampleWord("c"));
        clock.advance(0);
        EXPECT_EQ(log.reports.size(), 2u);

        // Once the disk answers again, saving works and new observations report normally.
        disk.setFailing(false);
        disk.setFailingReads(false);
        store->add(sampleWord("d"));
        expected.push_back("name d");
        ReportLog later;
        auto laterToken = store->observe(later.handler());
        clock.advance(0);
        EXPECT_EQ(log.reports.size(), 2u);  // the failed observation stays ended
        // Neither b nor c turns up later: a failed save is dropped, not retried once the disk
        // answers.
        EXPECT_EQ(names(store->all()), expected);
        ASSERT_EQ(later.reports.size(), 1u);
        EXPECT_EQ(later.reports[0].kind, StoreChange::Kind::initial);
    }
}

TEST_F(BadInputTest, NewStoreThatCannotBeWrittenLeavesNoFileBehind) {
    FailingVfs disk;
    // Fails from before the first opening, so the empty listing also rules out a half-made
    // database or journal.
    disk.setFailing(true);
    EXPECT_EQ(openWordStore(dir / "remember.sqlite3", clock), nullptr);
    EXPECT_TRUE(listing(dir.path()).empty());
}

// A real small file system, for the full-disk and read-only cases. Mounting needs root; the
// tests that need it skip elsewhere.
class TinyDisk {
public:
    // Where mounting is refused, the folder stays an ordinary one and mounted() is false. The
    // read-only test relies on this when it runs without root.
    explicit TinyDisk(fs::path at) : at_(std::move(at)) {
        fs::create_directories(at_);
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=512k") == 0;
    }
    ~TinyDisk() {
        // Detaches even if a file is still open there, so that the temporary folder around it can
        // be removed afterwards.
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Changes the size or flags of the mounted disk and keeps its files, so a test can fill it
    // first and then make room or forbid writing.
    bool remount(unsigned long flags, const char* options) {
        return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | flags, options) == 0;
    }

private:
    fs::path at_;
    bool mounted_ = false;
};

TEST_F(BadInputTest, FullDiskKeepsEverySavedWord) {
    TinyDisk disk(dir / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root); the failing-VFS tests cover this";
    const fs::path file = dir / "disk" / "remember.sqlite3";
    std::vector<std::string> saved;
    {
        auto store = openWordStore(file, clock);
        ASSERT_TRUE(store);
        ReportLog log;
        auto token = store->observe(log.handler());
        clock.advance(0);
        int failures = 0;
        // Eleven recordings of 45000 letters come to 495000 of the disk's 524288 bytes, so forty
        // tries are ample. Going on to three failures checks that a refused save does not upset
        // the next one.
        for (int i = 0; i < 40 && failures < 3; ++i) {
            const std::size_t before = store->all().count();
            store->add(heavyWord(i));
            clock.advance(0);
            // A count that stays the same is how the test recognises a failed save.
            if (store->all().count() == before) {
                ++failures;
            } else {
                saved.push_back("name " + std::to_string(i));
            }
            // One update for each saved word and none for a failed one.
            EXPECT_EQ(log.updates(), saved.size());
        }
        ASSERT_EQ(failures, 3) << "the disk never filled";
        EXPECT_EQ(names(store->all()), saved);
    }
    // Makes room before the checks, so that reopening the store is not itself stopped by the full
    // disk.
    ASSERT_TRUE(disk.remount(0, "size=8m"));
    EXPECT_EQ(integrityCheck(file), "ok");
    auto store = openWordStore(file, clock);
    ASSERT_TRUE(store);
    EXPECT_EQ(names(store->all()), saved);
    store->add(heavyWord(100));  // with room again, saving works
    EXPECT_EQ(store->all().count(), saved.size() + 1);
}

TEST_F(BadInputTest, NewStoreOnAFullDiskIsNotCreated) {
    TinyDisk disk(dir / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root); the failing-VFS tests cover this";
    writeBytes(dir / "disk" / "filler", std::string(512 * 1024, 'x'));  // short write: the disk is full
    EXPECT_EQ(openWordStore(dir / "disk" / "data" / "remember.sqlite3", clock), nullptr);
    EXPECT_FALSE(fs::exists(dir / "disk" / "data" / "remember.sqlite3"));
}

TEST_F(BadInputTest, ReadOnlyStoreGivesNoHandleAndStaysAsItIs) {
    const fs::path folder = dir / "ro";
    TinyDisk disk(folder);
    const bool root = geteuid() == 0;
    // Permission bits do not hold root back, so root needs the read-only mount; other users can go
    // on with permissions alone.
    if (root && !disk.mounted()) GTEST_SKIP() << "root ignores permissions and a read-only mount is not allowed here";
    const fs::path file = folder / "remember.sqlite3";
    {
        auto store = openWordStore(file, clock);
        ASSERT_TRUE(store);
        store->add(sampleWord("kept"));
    }
    const std::string before = fileBytes(file);
    const auto filesBefore = listing(folder);
    if (disk.mounted()) {
        ASSERT_TRUE(disk.remount(MS_RDONLY, "size=512k"));
    } else {
        fs::permissions(file, fs::perms::owner_read);
        // The folder keeps its execute bit so that the files in it can still be reached, and its
        // read bit so that it can be listed.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    EXPECT_EQ(openWordStore(file, clock), nullptr);
    EXPECT_EQ(openWordStore(folder / "new.sqlite3", clock), nullptr);
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_EQ(listing(folder), filesBefore);
    // Gives the write permission back so that the temporary folder can be emptied.
    if (!disk.mounted()) fs::permissions(folder, fs::perms::owner_all);
}

TEST_F(BadInputTest, StaleLogOfAnotherDatabaseNeverReachesTheFile) {
    const fs::path file = dir / "remember.sqlite3";
    {
        auto store = openWordStore(file, clock);
        ASSERT_TRUE(store);
        store->add(sampleWord("a"));
        store->add(sampleWord("b"));
    }
    // A clean close folds the log into the database and removes it, so the log copied in below is
    // the only one there.
    ASSERT_FALSE(fs::exists(dir / "remember.sqlite3-wal"));
    // Another database's write-ahead log, with pages not yet folded into its own file, left
    // beside ours under our file's name.
    const fs::path other = dir / "other.sqlite3";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE notes(x);"
                           "INSERT INTO notes VALUES(randomblob(20000));",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Copied while the other connection is still open, because closing the last connection would
    // fold the log into its database and delete it.
    fs::copy_file(dir / "other.sqlite3-wal", dir / "remember.sqlite3-wal");
    sqlite3_close(db);

    const std::string before = fileBytes(file);
    // Both files are compared afterwards, since replaying the log would change the store, and
    // resetting it would change the log.
    const std::string staleLog = fileBytes(dir / "remember.sqlite3-wal");
    ASSERT_FALSE(staleLog.empty());
    std::string why;
    EXPECT_EQ(openWordStore(file, clock, &why), nullptr);
    EXPECT_EQ(why, "The file remember.sqlite3-wal beside the word list belongs to another database.");
    EXPECT_TRUE(fileBytes(file) == before) << "the store file was written";
    EXPECT_TRUE(fileBytes(dir / "remember.sqlite3-wal") == staleLog) << "the stray log was written";

    // With the stray log gone, the rows are all there.
    for (const char* side : {"remember.sqlite3-wal", "remember.sqlite3-shm"}) fs::remove(dir / side);
    auto store = openWordStore(file, clock);
    ASSERT_TRUE(store);
    EXPECT_EQ(names(store->all()), (std::vector<std::string>{"name a", "name b"}));
}

TEST_F(BadInputTest, LinksInPlaceOfStoreFilesAreNeverWrittenThrough) {
    for (const char* linked : {"remember.sqlite3", "remember.sqlite3-wal", "remember.sqlite3-shm"}) {
        SCOPED_TRACE(linked);
        TempDir here;
        const fs::path file = here / "remember.sqlite3";
        // For the two side files a real store is made first and closed at the end of this block,
        // so the link stands beside a valid database. For the main file the link is all there is.
        if (std::string(linked) != "remember.sqlite3") {
            auto store = openWordStore(file, clock);  // an existing store, closed cleanly
            ASSERT_TRUE(store);
            store->add(sampleWord("a"));
        }
        // An empty file is what SQLite would happily make into a database.
        const fs::path victim = here / "victim";
        writeBytes(victim, "");
        fs::create_symlink(victim, here / linked);
        // Opening may be refused or may succeed; both are accepted. If there is a store, a write
        // is made to see whether it goes through the link.
        if (auto store = openWordStore(file, clock)) store->add(sampleWord("b"));
        // The link's target must stay empty, and the link must still be a link, neither replaced
        // nor deleted.
        EXPECT_EQ(fs::file_size(victim), 0u);
        EXPECT_TRUE(fs::is_symlink(here / linked));
    }
}

}  // namespace
