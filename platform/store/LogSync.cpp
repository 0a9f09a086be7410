#include "platform/store/LogSync.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "platform/store/ListIdentity.h"
#include "platform/threads/BackgroundQueue.h"

namespace tessary {

std::unique_ptr<LogSync> LogSync::start(std::filesystem::path storeFile, SyncFile sync, std::function<void()> synced) {
    try {
        return std::unique_ptr<LogSync>(new LogSync(std::move(storeFile), std::move(sync), std::move(synced)));
    } catch (const std::system_error&) {
        return nullptr;  // no thread to be had
    }
}

LogSync::LogSync(std::filesystem::path storeFile, SyncFile sync, std::function<void()> synced)
    : storeFile_(std::move(storeFile)),
      sync_(sync ? std::move(sync) : SyncFile([](int fd) { return ::fdatasync(fd); })),
      synced_(std::move(synced)),
      worker_(std::make_unique<BackgroundQueue>("tessary-logsync")) {
    worker_->post([this] {
        startLog();
        std::lock_guard lock(mutex_);
        started_ = true;
        idle_.notify_all();
    });
}

LogSync::~LogSync() {
    waitUntilIdle();  // the syncs asked for are done before the worker goes
    worker_.reset();
    if (db_) sqlite3_close_v2(db_);
    if (logFd_ >= 0) ::close(logFd_);
}

void LogSync::committed(bool fold) {
    {
        std::lock_guard lock(mutex_);
        ++asked_;
        foldAsked_ = foldAsked_ || fold;
    }
    worker_->post([this, worker = worker_.get()] { syncReported(*worker); });
}

bool LogSync::takeFailure() {
    std::lock_guard lock(mutex_);
    return std::exchange(failed_, false);
}

bool LogSync::synced() {
    std::lock_guard lock(mutex_);
    return done_ == asked_;
}

bool LogSync::failed() {
    std::lock_guard lock(mutex_);
    return failed_;
}

void LogSync::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return started_ && done_ == asked_; });
}

void LogSync::syncReported(const BackgroundQueue& worker) {
    std::unique_lock lock(mutex_);
    if (asked_ == done_) return;  // a sync before this one covered its commit
    // Every commit reported up to here is in the log already: one sync covers them all.
    const std::uint64_t upTo = asked_;
    const bool fold = std::exchange(foldAsked_, false);
    lock.unlock();
    const bool synced = syncLog();
    if (fold && foldLog()) startLog();
    lock.lock();
    done_ = upTo;
    failed_ = failed_ || !synced;
    // Sent before anyone waiting for idle is woken, and after done_ is set, so the writer's
    // thread asking synced() on it hears what this sync did.
    if (synced_) worker.reply(synced_);
    idle_.notify_all();
}

bool LogSync::syncLog() {
    if (logFd_ < 0) {
        // Opened for reading only: syncing a file flushes it whichever way it was opened.
        logFd_ = ::open((storeFile_.string() + "-wal").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        // No log: the last connection folded it back into the file, with its syncs, and removed it.
        if (logFd_ < 0) return errno == ENOENT;
    }
    int rc;
    do rc = sync_(logFd_);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

bool LogSync::openConnection() {
    if (db_) return true;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(storeFile_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;  // tried again next time
    }
    // Never the one to fold the log on closing: the writer's connection outlives it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_busy_timeout(db_, 0);  // another program's write lock is never waited for
    // Its one commit that starts the log syncs the log's header, which SQLite always does, but
    // not the commit itself: it changes nothing worth a second wait.
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // Reads the file's header, so the connection knows the file keeps a log: until then a fold
    // would find none.
    sqlite3_exec(db_, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    return true;
}

bool LogSync::foldLog() {
    if (!openConnection()) return false;
    // Passive: folds what no reader still needs, never waits and never blocks the writer. What
    // it leaves is folded at the next long log.
    int logged = 0;
    int folded = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &logged, &folded);
    return rc == SQLITE_OK && logged >= 0 && folded == logged;
}

void LogSync::startLog() {
    const auto turn = takeTurn();
    if (!openConnection()) return;
    // Writes the list's identity as it is: a commit that changes nothing, which starts the log
    // over when all of it has been folded, or adds a frame when not.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    if (!rewriteListIdentity(db_) || sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace tessary
