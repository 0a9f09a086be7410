#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "tests/store/FailingVfs.h"
#include "platform/store/ReopeningWordStore.h"
#include "tests/store/StoreTestSupport.h"

using namespace tessary;
using namespace tessary::testing;

namespace {

namespace fs = std::filesystem;
using Kind = SaveOutcome::Kind;

// Another connection that holds the store's write lock until released, as a second copy of
// the app in the middle of a save would.
class WriteLock {
public:
    explicit WriteLock(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        sqlite3_busy_timeout(db_, 5000);  // the store's own brief write at opening may be under way
        // BEGIN IMMEDIATE takes the write lock at once, with nothing written; a plain BEGIN would
        // leave it free until the first write, and the store's save could go through.
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    ~WriteLock() { release(); }
    void release() {
        // The null handle marks a released lock, so a call to release() followed by the destructor
        // commits and closes once.
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

class SaveOutcomeTest : public ::testing::Test {
protected:
    // Declared before `file`, whose initializer reads it. The fixture outlives the test body, so
    // stores local to a test are closed before the folder is removed.
    TempDir dir;
    fs::path file = dir / "remember.sqlite3";
    VirtualClock clock;
};

TEST_F(SaveOutcomeTest, AddSaysWhetherTheWordIsStored) {
    // Installed before the store opens, since SQLite ties a connection to the file layer it was
    // opened with, and declared first so that it is dropped after the store.
    FailingVfs disk;
    auto store = openWordStore(file, clock);
    ASSERT_TRUE(store);
    // `before` puts an obstacle in the way and `after` clears it, so the next case starts with a
    // working disk and no foreign lock.
    struct Case {
        const char* what;
        std::function<void()> before;
        Word word;
        Kind expected;
        const char* reason;
        std::function<void()> after;
    };
    std::unique_ptr<WriteLock> lock;
    // The cases share one store and depend on their order: "a" counts as already stored in the
    // second only because the first stored it.
    const Case cases[] = {
        {"a new word", {}, sampleWord("a"), Kind::stored, "", {}},
        {"the same id again", {}, sampleWord("a"), Kind::alreadyStored, "", {}},
        {"a full disk",
         [&] {
             // Without this wait, the sync still owed for "a" could meet the full disk as well as
             // the save of "b".
             waitForDisk(file);
             disk.setFailing(true);
         },
         sampleWord("b"), Kind::failed, "The disk is full.", [&] { disk.setFailing(false); }},
        {"another program holds the write lock", [&] { lock = std::make_unique<WriteLock>(file); }, sampleWord("c"),
         Kind::busy, "Another program is using the word list.", [&] { lock.reset(); }},
        {"room again, lock gone", {}, sampleWord("d"), Kind::stored, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before) c.before();
        const SaveOutcome outcome = store->add(c.word);
        if (c.after) c.after();
        EXPECT_EQ(outcome.kind, c.expected);
        EXPECT_EQ(outcome.reason, c.reason);
        // A word that was already there counts as saved too: the caller asked for it to be in the
        // store, and it is.
        EXPECT_EQ(outcome.saved(), c.expected == Kind::stored || c.expected == Kind::alreadyStored);
    }
    // Exactly the words reported stored are there, now and after a reopen.
    const std::vector<std::string> stored{"name a", "name d"};
    // "a" went in once though added twice, "b" and "c" were refused, and "d" went in once the
    // obstacles were gone.
    EXPECT_EQ(names(store->all()), stored);
    store.reset();
    EXPECT_EQ(names(openWordStore(file, clock)->all()), stored);
}

TEST_F(SaveOutcomeTest, OpenFailuresSayWhy) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    // The last case's link points to a file that is never created, so there is no damaged or
    // foreign content to blame: the link itself must be the reason.
    const Case cases[] = {
        {"not a database", [](const fs::path& f) { writeBytes(f, "my notes"); }, "The word list file is damaged."},
        {"another program's database",
         [](const fs::path& f) {
             // This is a sound SQLite database, so the refusal has to rest on what it holds, not
             // on its format.
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE notes(x)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "The word list file belongs to another program."},
        {"a link in the file's place",
         [](const fs::path& f) { fs::create_symlink(f.parent_path() / "elsewhere.sqlite3", f); },
         "The word list file is a symbolic link."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder for each case, so that nothing left by one lies at the path of the next.
        TempDir here;
        const fs::path f = here / "remember.sqlite3";
        c.make(f);
        std::string why;
        EXPECT_EQ(openWordStore(f, clock, &why), nullptr);
        EXPECT_EQ(why, c.reason);
    }
}

TEST_F(SaveOutcomeTest, ListReachedThroughLinkedFoldersSavesAndIsPrivate) {
    // A linked home folder (/home -> /var/home, a dotfile manager's links): links above the
    // data folder are no concern, only one in the file's own place is.
    fs::create_directories(dir / "real" / "home");
    fs::create_symlink(dir / "real", dir / "linked");
    fs::create_symlink(dir / "linked" / "home", dir / "home");
    struct Case {
        const char* what;
        fs::path file;
    };
    const Case cases[] = {
        {"a linked parent", dir / "linked" / "home" / "data" / "remember.sqlite3"},
        {"links on links", dir / "home" / "more" / "remember.sqlite3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const mode_t previous = ::umask(0);  // no help from the umask
        std::string why;
        auto store = openWordStore(c.file, clock, &why);
        ASSERT_TRUE(store) << why;
        EXPECT_EQ(store->add(sampleWord("a")).kind, Kind::stored);
        struct stat log {};
        ASSERT_EQ(::lstat((c.file.string() + "-wal").c_str(), &log), 0);
        EXPECT_EQ(log.st_mode & 0777, 0600u) << "the log takes the list's mode";
        store.reset();
        ::umask(previous);
        auto again = openWordStore(c.file, clock, &why);
        ASSERT_TRUE(again) << why;
        EXPECT_EQ(names(again->all()), std::vector<std::string>{"name a"});
        again.reset();
        for (const fs::path& made : {c.file, c.file.parent_path()}) {
            struct stat info {};
            ASSERT_EQ(::lstat(made.c_str(), &info), 0) << made;
            EXPECT_EQ(info.st_mode & 0777, made == c.file ? 0600u : 0700u) << made;
        }
    }
}

TEST_F(SaveOutcomeTest, StoreThatCannotOpenIsTriedAgainAndThenServes) {
    writeBytes(file, "damaged");
    std::vector<std::string> logLines;
    ReopeningWordStore store(file, clock, [&](const std::string& line) { logLines.push_back(line); });
    ASSERT_FALSE(store.isOpen());
    // The constructor has already tried to open the file, hence a line before any other call.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("cannot be opened: The word list file is damaged."), std::string::npos);

    ReportLog reports;
    auto token = store.observe(reports.handler());
    clock.advance(0);
    // An observer gets its initial report even while the store is closed, and it stands for an
    // empty list.
    ASSERT_EQ(reports.reports.size(), 1u);
    EXPECT_EQ(reports.reports[0].kind, StoreChange::Kind::initial);
    EXPECT_EQ(store.all().count(), 0u);

    // Still failing: the save says why, the file is left alone, and the same reason is not
    // logged twice.
    const SaveOutcome refused = store.add(sampleWord("a"));
    EXPECT_EQ(refused.kind, Kind::failed);
    EXPECT_EQ(refused.reason, "The word list file is damaged.");
    // Removing has to leave the damaged file alone too; the bytes and the number of log lines
    // below cover these calls as well.
    store.remove(sampleWord("a"));
    store.removeAll();
    EXPECT_EQ(fileBytes(file), "damaged");
    EXPECT_EQ(logLines.size(), 1u);

    // The user moves the damaged file away (or frees the disk): the next save works, and the
    // observation starts over on the real list.
    fs::remove(file);
    {
        auto seeded = openWordStore(file, clock);  // rows saved by an earlier run
        ASSERT_TRUE(seeded);
        seeded->add(sampleWord("earlier"));
    }
    EXPECT_TRUE(store.add(sampleWord("b")).saved());
    EXPECT_TRUE(store.isOpen());
    // The opening that succeeds after a failure adds a line of its own.
    EXPECT_EQ(logLines.size(), 2u);
    clock.advance(0);
    // Two reports in all, both initial: neither the opening nor the save of "b" reached the
    // observer as an update.
    ASSERT_EQ(reports.reports.size(), 2u);
    EXPECT_EQ(reports.reports[1].kind, StoreChange::Kind::initial);
    EXPECT_EQ(names(store.all()), (std::vector<std::string>{"name earlier", "name b"}));

    store.add(sampleWord("c"));
    clock.advance(0);
    ASSERT_EQ(reports.updates(), 1u);
    // Insertions are positions in the new list: "earlier" is at 0 and "b" at 1, so "c" is at 2.
    EXPECT_EQ(reports.reports.back().insertions, std::vector<std::size_t>{2});
}

TEST_F(SaveOutcomeTest, ReopenBringsTheListBackWithoutASave) {
    FailingVfs disk;
    disk.setFailing(true);  // the disk is full when the app starts: the new store cannot be made
    ReopeningWordStore store(file, clock);
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(store.openProblem(), "The disk is full.");
    // A failed reopen() leaves the store closed but usable, so the same object can try again once
    // there is room.
    EXPECT_FALSE(store.reopen());
    disk.setFailing(false);
    EXPECT_TRUE(store.reopen());
    EXPECT_TRUE(store.openProblem().empty());
    EXPECT_TRUE(store.add(sampleWord("a")).saved());
    EXPECT_EQ(store.all().count(), 1u);
}

// A handle opened later reads nothing until it is used, then serves like one opened at once:
// its observers hear the empty list first and the stored rows once the file opens.
TEST_F(SaveOutcomeTest, AStoreOpenedLaterTouchesNoFileUntilUsed) {
    {
        ReopeningWordStore first(file, clock);
        ASSERT_TRUE(first.add(sampleWord("a")).saved());
    }
    writeBytes(dir / "untouched.sqlite3", "damaged");
    std::vector<std::string> logLines;
    ReopeningWordStore idle(
        dir / "untouched.sqlite3", clock, [&](const std::string& line) { logLines.push_back(line); },
        ReopeningWordStore::Open::later);
    EXPECT_FALSE(idle.isOpen());
    EXPECT_TRUE(logLines.empty()) << "a file not yet opened has nothing to say";

    ReopeningWordStore later(file, clock, {}, ReopeningWordStore::Open::later);
    ReportLog reports;
    auto token = later.observe(reports.handler());
    EXPECT_EQ(later.all().count(), 0u);
    clock.advance(0);
    ASSERT_EQ(reports.reports.size(), 1u);  // the empty list, for now
    EXPECT_TRUE(later.reopen());
    EXPECT_EQ(later.all().count(), 1u);
    clock.advance(0);
    ASSERT_EQ(reports.reports.size(), 2u);
    EXPECT_TRUE(later.add(sampleWord("b")).saved());
    EXPECT_EQ(later.all().count(), 2u);

    ReopeningWordStore saving(file, clock, {}, ReopeningWordStore::Open::later);
    EXPECT_TRUE(saving.add(sampleWord("c")).saved()) << "a save opens the file itself";
    EXPECT_EQ(saving.all().count(), 3u);
}

// The token is dropped at the end of its block, before the clock advances and before the store
// opens. Neither the initial report nor the fresh start on opening may reach the handler after
// that.
TEST_F(SaveOutcomeTest, EndedObservationOfAClosedStoreHearsNothingMore) {
    writeBytes(file, "damaged");
    ReopeningWordStore store(file, clock);
    ReportLog reports;
    { auto token = store.observe(reports.handler()); }
    fs::remove(file);
    EXPECT_TRUE(store.reopen());
    store.add(sampleWord("a"));
    clock.advance(0);
    EXPECT_TRUE(reports.reports.empty());
}

}  // namespace
