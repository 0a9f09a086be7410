#pragma once

#include <sqlite3.h>

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

namespace tessary {

// Takes the store's waits for the disk off the thread that writes it. The store commits with
// synchronous=NORMAL: a commit is written to the write-ahead log, which any crash of the app
// keeps, but does not wait for the disk to flush it, which can take a tenth of a second and
// more while other writes are pending. After each commit the writer calls committed(), and the
// worker of this class syncs the log, so the commit is on the disk soon after, not before the
// window can move again; then it tells the writer's thread so (see start()). Commits made while
// a sync runs get a sync of their own after it.
//
// Once the log has grown long, the same worker folds it back into the store file through a
// connection of its own (a passive checkpoint, which never waits for the writer): SQLite would
// otherwise do that, with its syncs, inside a commit.
//
// A log that starts over (the first write after opening, or after a fold) has its header
// synced by the commit that starts it, even at NORMAL. So the worker starts the log itself,
// when it begins and after each fold, with a commit that changes nothing; the writer's
// commits then only add to it. When another program holds the write lock, the worker does
// not wait for it.
//
// A LogSync being destroyed first finishes the syncs asked for.
class BackgroundQueue;

class LogSync {
public:
    // Flushes a file's data to the disk: ::fdatasync, or a stand-in in tests. 0 on success.
    using SyncFile = std::function<int(int fd)>;

    // Null when no thread can be started; the writer then keeps syncing its own commits.
    // `synced`, when given, runs on the thread calling start(), at a turn of its event loop,
    // after each sync (or failed sync) of the commits reported: the time to ask synced() again.
    static std::unique_ptr<LogSync> start(std::filesystem::path storeFile, SyncFile sync = {},
                                          std::function<void()> synced = {});
    ~LogSync();
    LogSync(const LogSync&) = delete;
    LogSync& operator=(const LogSync&) = delete;

    // After a commit; `fold` when the log is long enough to be folded back into the file.
    void committed(bool fold);
    // True, once, when a sync failed since the last call: the commits before it may not be on
    // the disk, so the writer reports its next write as failed.
    bool takeFailure();
    // Whether the commits reported so far are synced: true also when a sync failed (see failed()).
    bool synced();
    // A sync has failed and takeFailure() has not been called since.
    bool failed();
    // Returns once the log has been started and every sync asked for so far is done.
    void waitUntilIdle();
    // Held by the writer through each write. The writer and the worker take turns at the
    // store's write lock, so neither is refused as busy by the other: a write waits only
    // while the worker is starting the log, which is rare.
    [[nodiscard]] std::unique_lock<std::mutex> takeTurn() { return std::unique_lock(turn_); }

private:
    LogSync(std::filesystem::path storeFile, SyncFile sync, std::function<void()> synced);
    // On the worker: syncs the commits reported so far, unless an earlier turn already has.
    void syncReported(const BackgroundQueue& worker);
    bool syncLog();
    bool openConnection();
    // Folds the log back into the file; true when all of it was.
    bool foldLog();
    void startLog();

    const std::filesystem::path storeFile_;
    const SyncFile sync_;
    const std::function<void()> synced_;
    int logFd_ = -1;         // the write-ahead log, opened at the first sync
    sqlite3* db_ = nullptr;  // the worker's own connection to the store

    std::mutex turn_;  // at the store's write lock
    std::mutex mutex_;
    std::condition_variable idle_;
    std::uint64_t asked_ = 0;  // commits reported so far
    std::uint64_t done_ = 0;   // commits synced so far
    bool started_ = false;     // the log has been started (or that was given up)
    bool foldAsked_ = false;
    bool failed_ = false;
    std::unique_ptr<BackgroundQueue> worker_;  // last: starts once everything above is ready
};

}  // namespace tessary
