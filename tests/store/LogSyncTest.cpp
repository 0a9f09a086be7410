#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QThread>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/store/LogSync.h"
#include "tests/store/FailingVfs.h"
#include "tests/store/StoreTestSupport.h"

using namespace tessary;
using namespace tessary::testing;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A database in WAL mode with a connection that writes it, as the store's own does: SQLite
// never folds the log back by itself.
class Writer {
public:
    explicit Writer(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        sqlite3_busy_timeout(db_, 5000);
        exec(
            "CREATE TABLE IF NOT EXISTS t(x);"  // in the file itself, before the log
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0");
    }
    ~Writer() { sqlite3_close(db_); }
    void exec(const std::string& sql) {
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

// Rows of `t` in the database file itself, leaving its log aside.
long long rowsInFile(const fs::path& file) {
    sqlite3* db = nullptr;
    const std::string uri = "file:" + file.string() + "?immutable=1";
    EXPECT_EQ(sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    long long rows = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        rows = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

// A sync that waits until the test lets it go, and counts how often it was called.
class HeldSync {
public:
    LogSync::SyncFile function() {
        return [this](int fd) {
            std::unique_lock lock(mutex_);
            ++calls_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
            return ::fdatasync(fd);
        };
    }
    bool waitForCalls(int n) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return calls_ >= n; });
    }
    int calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int calls_ = 0;
    bool released_ = false;
};

TEST(LogSync, CommitsAreSyncedOnItsThreadAndThoseMadeDuringASyncGetAnotherAfterIt) {
    TempDir dir;
    const auto file = dir / "store.sqlite3";
    Writer writer(file);
    HeldSync held;
    auto sync = LogSync::start(file, held.function());
    ASSERT_TRUE(sync);

    writer.exec("INSERT INTO t VALUES(1)");
    sync->committed(false);  // returns at once, the sync still held
    ASSERT_TRUE(held.waitForCalls(1));
    writer.exec("INSERT INTO t VALUES(2)");
    sync->committed(false);
    writer.exec("INSERT INTO t VALUES(3)");
    sync->committed(false);
    EXPECT_EQ(held.calls(), 1);  // the running sync may have missed them: one more follows
    held.release();
    sync->waitUntilIdle();
    EXPECT_EQ(held.calls(), 2);
    EXPECT_FALSE(sync->takeFailure());
}

TEST(LogSync, AFailedSyncIsReportedOnceAndDestroyingFinishesTheSyncsAskedFor) {
    TempDir dir;
    const auto file = dir / "store.sqlite3";
    Writer writer(file);
    int calls = 0;
    auto sync = LogSync::start(file, [&calls](int) {
        ++calls;
        errno = EIO;
        return -1;
    });
    writer.exec("INSERT INTO t VALUES(1)");
    sync->committed(false);
    sync->waitUntilIdle();
    EXPECT_TRUE(sync->takeFailure());
    EXPECT_FALSE(sync->takeFailure());

    writer.exec("INSERT INTO t VALUES(2)");
    sync->committed(false);
    sync.reset();
    EXPECT_EQ(calls, 2);
}

// The writer's thread hears of each sync as a queued call, in its own turn of the loop, and
// from a LogSync gone no more.
TEST(LogSync, EachSyncIsToldToTheStartersThreadAsAQueuedCall) {
    TempDir dir;
    const auto file = dir / "store.sqlite3";
    Writer writer(file);
    int told = 0;
    QThread* toldOn = nullptr;
    auto sync = LogSync::start(file, {}, [&] {
        ++told;
        toldOn = QThread::currentThread();
    });
    ASSERT_TRUE(sync);
    writer.exec("INSERT INTO t VALUES(1)");
    sync->committed(false);
    sync->waitUntilIdle();
    EXPECT_EQ(told, 0) << "never inside the worker's turn";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(toldOn, QThread::currentThread());
    EXPECT_TRUE(sync->synced());

    writer.exec("INSERT INTO t VALUES(2)");
    sync->committed(false);
    sync.reset();  // syncs it, then goes with the word not yet delivered
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(told, 1);
}

TEST(LogSync, ALongLogIsFoldedBackIntoTheFile) {
    TempDir dir;
    const auto file = dir / "store.sqlite3";
    Writer writer(file);
    auto sync = LogSync::start(file);
    for (int i = 0; i < 50; ++i) writer.exec("INSERT INTO t VALUES(randomblob(3000))");
    sync->committed(false);
    sync->waitUntilIdle();
    EXPECT_EQ(rowsInFile(file), 0);  // all of them still in the log

    sync->committed(true);
    sync->waitUntilIdle();
    EXPECT_EQ(rowsInFile(file), 50);
}

// The store's commits, saves and deletes alike, leave every wait for the disk to another thread:
// on a disk with writes pending, one sync can keep the window still for a tenth of a second.
TEST(LogSync, TheStoresCommitsNeverWaitForTheDiskOnTheCallingThread) {
    TempDir dir;
    const auto file = dir / "remember.sqlite3";
    VirtualClock clock;
    ASSERT_TRUE(openWordStore(file, clock)->add(sampleWord("a")).saved());  // an earlier run
    ASSERT_FALSE(fs::exists(dir / "remember.sqlite3-wal"));                 // its log folded back on closing
    {
        FailingVfs vfs;  // passes everything through, counting syncs
        auto store = openWordStore(file, clock);
        ASSERT_TRUE(store);
        waitForDisk(file);  // the opening's own writes are done
        const int before = vfs.syncsOnCallingThread();
        // The first commit after opening starts a new log: the one whose header SQLite syncs.
        for (const char* key : {"b", "c", "d"}) EXPECT_TRUE(store->add(sampleWord(key)).saved());
        store->remove(sampleWord("c"));
        EXPECT_EQ(vfs.syncsOnCallingThread(), before);
        waitForDisk(file);
        store.reset();
    }
    EXPECT_EQ(integrityCheck(file), "ok");
    EXPECT_EQ(names(openWordStore(file, clock)->all()), (std::vector<std::string>{"name a", "name b", "name d"}));
}

}  // namespace
