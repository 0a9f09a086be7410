#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "platform/store/ReopeningWordStore.h"
#include "tests/store/StoreTestSupport.h"

using namespace tessary;
using namespace tessary::testing;

namespace {

namespace fs = std::filesystem;

// Every file in a folder with its bytes (a FIFO, never opened, by its kind alone).
std::map<std::string, std::string> everyFile(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& name : listing(folder))
        files[name] =
            fs::is_regular_file(fs::symlink_status(folder / name)) ? fileBytes(folder / name) : "(not a file)";
    return files;
}

std::vector<std::string> nameList(std::initializer_list<const char*> keys) {
    std::vector<std::string> out;
    for (const char* key : keys) out.push_back(std::string("name ") + key);
    return out;
}

// A list holding `keys`, closed cleanly: no log beside it.
void saveList(const fs::path& file, std::initializer_list<const char*> keys) {
    VirtualClock clock;
    auto store = openWordStore(file, clock);
    ASSERT_TRUE(store);
    for (const char* key : keys) ASSERT_TRUE(store->add(sampleWord(key)).saved());
}

// The list and its log as a kill would leave them once `keys` are saved: what is on the disk
// while the store is open, before it folds its log back on closing.
struct Killed {
    std::string list;
    std::string log;
};
Killed savedThenKilled(const fs::path& file, std::initializer_list<const char*> keys) {
    VirtualClock clock;
    auto store = openWordStore(file, clock);
    EXPECT_TRUE(store);
    if (!store) return {};
    for (const char* key : keys) EXPECT_TRUE(store->add(sampleWord(key)).saved());
    waitForDisk(file);
    Killed killed{fileBytes(file), fileBytes(fs::path(file.string() + "-wal"))};
    EXPECT_FALSE(killed.log.empty());
    return killed;
}

// The rollback journal another database's write leaves while it is under way: hot, with the
// pages it would put back.
std::string hotJournalOfAnotherDatabase(const fs::path& folder) {
    const fs::path other = folder / "other.sqlite3";
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "PRAGMA synchronous=OFF; CREATE TABLE notes(x);"
                           "INSERT INTO notes VALUES(randomblob(3000)), (randomblob(3000)), (randomblob(3000));"
                           "BEGIN; UPDATE notes SET x = randomblob(3000);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    std::string journal = fileBytes(fs::path(other.string() + "-journal"));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    fs::remove(other);
    EXPECT_FALSE(journal.empty());
    EXPECT_NE(journal[0], '\0') << "a journal SQLite would play back";
    return journal;
}

class StraySideFileTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path file = dir / "remember.sqlite3";
    fs::path log = dir / "remember.sqlite3-wal";
    fs::path journal = dir / "remember.sqlite3-journal";
    VirtualClock clock;
};

TEST_F(StraySideFileTest, StrayLogOrJournalKeepsTheListShutAndEveryFileAsItWas) {
    const std::string foreignLog = [&] {
        TempDir elsewhere;
        return savedThenKilled(elsewhere / "remember.sqlite3", {"theirs", "more of theirs"}).log;
    }();
    const std::string foreignJournal = [&] {
        TempDir elsewhere;
        return hotJournalOfAnotherDatabase(elsewhere.path());
    }();
    const std::string logReason = "The file remember.sqlite3-wal beside the word list belongs to another database.";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string reason;
        fs::path stray;
        std::vector<std::string> afterwards;  // the list once the stray file is moved away
    };
    const Case cases[] = {
        {"another list's log beside the list",
         [&] {
             saveList(file, {"mine"});
             writeBytes(log, foreignLog);
         },
         logReason, log, nameList({"mine"})},
        {"another database's hot journal beside the list",
         [&] {
             saveList(file, {"mine"});
             writeBytes(journal, foreignJournal);
         },
         "The file remember.sqlite3-journal beside the word list belongs to another database.", journal,
         nameList({"mine"})},
        {"an empty list beside another list's log",
         [&] {
             writeBytes(file, "");
             writeBytes(log, foreignLog);
         },
         logReason,
         log,
         {}},
        {"no list, only another list's log", [&] { writeBytes(log, foreignLog); }, logReason, log, {}},
        {"a FIFO in the log's place",
         [&] {
             saveList(file, {"mine"});
             ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
         },
         "The file remember.sqlite3-wal beside the word list is not a regular file.", log, nameList({"mine"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& name : listing(dir.path())) fs::remove(dir / name);
        c.make();
        const auto before = everyFile(dir.path());

        // The app's handle: the save is refused with the reason, and tried again at each save.
        ReopeningWordStore store(file, clock);
        EXPECT_FALSE(store.isOpen());
        for (int attempt = 0; attempt < 2; ++attempt) {
            const SaveOutcome outcome = store.add(sampleWord("new"));
            EXPECT_EQ(outcome.kind, SaveOutcome::Kind::failed);
            EXPECT_EQ(outcome.reason, c.reason);
        }
        EXPECT_EQ(store.all().count(), 0u);
        EXPECT_TRUE(everyFile(dir.path()) == before) << "a file beside the list was changed, made or removed";

        // Moved away, the list is the user's own again, with nothing of the stray file in it.
        fs::rename(c.stray, dir.path().parent_path() / (dir.path().filename().string() + "-moved-away"));
        EXPECT_TRUE(store.reopen()) << store.openProblem();
        EXPECT_EQ(names(store.all()), c.afterwards);
        fs::remove(dir.path().parent_path() / (dir.path().filename().string() + "-moved-away"));
    }
}

TEST_F(StraySideFileTest, OwnLogLeftByAKillIsTakenIn) {
    const Killed killed = savedThenKilled(file, {"a", "b", "c"});
    for (const auto& name : listing(dir.path())) fs::remove(dir / name);
    writeBytes(file, killed.list);
    writeBytes(log, killed.log);
    auto store = openWordStore(file, clock);
    ASSERT_TRUE(store);
    EXPECT_EQ(names(store->all()), nameList({"a", "b", "c"}));
    EXPECT_TRUE(store->add(sampleWord("d")).saved());
    store.reset();
    EXPECT_EQ(integrityCheck(file), "ok");
    EXPECT_EQ(names(openWordStore(file, clock)->all()), nameList({"a", "b", "c", "d"}));
}

// What a kill or SQLite itself leaves beside the list with nothing in it for SQLite to take in:
// the list opens with its words, and a journal SQLite passes by stays as it was.
TEST_F(StraySideFileTest, SideFilesWithNothingToTakeInLetTheListOpen) {
    struct Case {
        const char* what;
        std::function<void()> make;
        std::vector<std::string> expected;
        bool journalKept;
    };
    const Case cases[] = {
        {"an empty log", [&] { writeBytes(log, ""); }, nameList({"mine"}), false},
        {"an empty journal", [&] { writeBytes(journal, ""); }, nameList({"mine"}), true},
        {"a journal whose header was never sealed",
         [&] { writeBytes(journal, std::string(512, '\0') + "stale pages of an old write"); }, nameList({"mine"}),
         true},
        {"the list's own log, cut off in the middle of a frame",
         [&] {
             const Killed killed = savedThenKilled(dir / "mine.sqlite3", {"mine", "more"});
             writeBytes(file, killed.list);
             writeBytes(log, killed.log + std::string(1000, 'x'));
         },
         nameList({"mine", "more"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& name : listing(dir.path())) fs::remove(dir / name);
        saveList(file, {"mine"});
        c.make();
        const std::string journalBefore = fs::exists(journal) ? fileBytes(journal) : "";
        std::string why;
        auto store = openWordStore(file, clock, &why);
        ASSERT_TRUE(store) << why;
        EXPECT_EQ(names(store->all()), c.expected);
        EXPECT_TRUE(store->add(sampleWord("new")).saved());
        store.reset();
        if (c.journalKept) {
            EXPECT_EQ(fileBytes(journal), journalBefore);
        }
        EXPECT_EQ(integrityCheck(file), "ok");
    }
}

// A list made before lists had identities, with the log of a write of that time: its log is
// taken in as SQLite would, and the list has an identity from then on.
TEST_F(StraySideFileTest, ListFromBeforeIdentitiesKeepsItsLogAndGetsAnIdentity) {
    saveList(file, {"a"});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA application_id=0", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);  // the last connection: the log is folded into the file
    ASSERT_EQ(fileBytes(file).substr(68, 4), std::string(4, '\0'));
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);  // as a kill would leave it
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO words(id, name) VALUES('b', 'name b')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(fs::file_size(log) > 0);

    {
        auto store = openWordStore(file, clock);
        ASSERT_TRUE(store);
        EXPECT_EQ(names(store->all()), nameList({"a", "b"}));
    }
    EXPECT_NE(fileBytes(file).substr(68, 4), std::string(4, '\0'));
}

// A new list is given its identity and made to keep a log by two writes that go through a
// rollback journal. A kill at the end of either, with the list written and its journal still
// there, leaves a journal SQLite must play back: it is the list's own.
TEST_F(StraySideFileTest, JournalOfANewListCutShortByAKillIsItsOwn) {
    for (const int kill : {1, 2}) {
        SCOPED_TRACE("killed as journal " + std::to_string(kill) + " was to be removed");
        TempDir here;
        const fs::path list = here / "remember.sqlite3";
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            static int deletes = 0;
            static int killAt = 0;
            static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
            static sqlite3_vfs dying = *real;
            killAt = kill;
            dying.zName = "dying";
            dying.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
                const std::string_view path(name);
                if (path.ends_with("-journal") && ++deletes == killAt) _exit(0);
                return real->xDelete(real, name, syncDir);
            };
            sqlite3_vfs_register(&dying, 1);
            VirtualClock childClock;
            openWordStore(list, childClock);
            _exit(1);  // the open went through: no kill
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no journal was left";
        ASSERT_TRUE(fs::exists(here / "remember.sqlite3-journal"));

        std::string why;
        auto store = openWordStore(list, clock, &why);
        ASSERT_TRUE(store) << why;
        EXPECT_EQ(store->all().count(), 0u);
        EXPECT_TRUE(store->add(sampleWord("a")).saved());
        store.reset();
        EXPECT_EQ(integrityCheck(list), "ok");
        EXPECT_EQ(names(openWordStore(list, clock)->all()), nameList({"a"}));
    }
}

}  // namespace
