#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/store/AsideSave.h"
#include "platform/store/LogSync.h"
#include "platform/store/RowList.h"
#include "core/Scheduler.h"
#include "platform/store/Sqlite.h"
#include "core/Word.h"
#include "core/WordStore.h"

namespace tessary {

// One open store file, shared by every handle on it in this process: the connection, the
// list of rows in order, and the observers, so a write through any handle reaches every
// observer. Main thread only.
class StoreFile : public std::enable_shared_from_this<StoreFile> {
public:
    // How long a write waits on the main thread for another program's write lock before it
    // answers busy. Short, so the window never freezes; the caller retries later.
    static constexpr int kBusyWaitMs = 10;

    // The shared instance for `file`, opening it when no handle holds it yet; null when the
    // file cannot be used as a store (it is then left exactly as it was, with the files beside
    // it), with a one-line reason in `why` and in `busy` whether another program's lock was
    // the reason, when given.
    static std::shared_ptr<StoreFile> acquire(const std::filesystem::path& file, std::string* why = nullptr,
                                              bool* busy = nullptr);
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // Each write is one transaction. A failed one is rolled back and changes nothing here.
    // A large word is written by the store's worker (see WordStore::add).
    SaveOutcome add(const Word& word);
    BatchOutcome addAll(std::span<const Word> words);
    void remove(const Word& word);
    void removeAll();

    std::size_t count() const { return rows_.size(); }
    // The stored word at `index`; an empty word for an index past the end or a failed read.
    Word wordAt(std::size_t index);
    // As WordList::headAt: reads only the start of each field asked for, so a row with a
    // huge field costs no more to show than any other.
    Word headAt(std::size_t index, std::span<const Word::Field> fields, std::size_t maxBytes);

    ObservationToken observe(Scheduler& scheduler, std::function<void(const StoreChange&)> handler);

    WordStore::Durability durability();
    // As WordStore::observeSettled: `settled` runs on the main thread after each sync of the
    // commits and each save written aside, until the token is dropped.
    ObservationToken observeSettled(std::function<void()> settled);

    // For state kept beside the words in the same file (see SqliteReviewStore): the
    // connection, for reads on the main thread, and one write transaction running `body`,
    // committed and synced as a save is. SQLITE_OK when committed, else the failing code, with
    // nothing changed.
    sqlite3* connection() const { return db_.get(); }
    int write(const std::function<bool()>& body);
    // Returns once every commit so far is on the disk. Commits are synced by another thread
    // soon after they are made; nothing needs to wait for that but tests.
    void waitUntilSynced();

private:
    struct Observer;
    struct Statements;
    StoreFile();
    static std::shared_ptr<StoreFile> open(const std::filesystem::path& file, std::string& why, bool& busy);
    bool prepare();
    std::optional<ListEntries> readRows();
    // Runs body() in one write transaction; SQLITE_OK when committed, else the failing code.
    template <class Body>
    int transaction(Body&& body);
    void resync();
    bool othersChanged();
    void changed();
    void scheduleDelivery(const std::shared_ptr<Observer>& observer);
    void deliver(const std::shared_ptr<Observer>& observer);
    void endObservation(const std::shared_ptr<Observer>& observer);
    void forgetDeliveredChanges();
    void settled();
    void closeCursor();
    // Called by SQLite after each commit, with the log's length in pages.
    static int onCommit(void* self, sqlite3* db, const char* name, int pages);

    sqlite::Connection db_;
    // Syncs the commits away from the main thread; null when they sync themselves. Dropped
    // before the connection, which is then the last one and folds the log back on closing.
    std::unique_ptr<LogSync> logSync_;
    std::unique_ptr<Statements> statements_;
    RowList rows_;
    std::optional<std::string> failure_;   // the live list can no longer be read
    std::optional<std::size_t> cursorAt_;  // the row the reading statement stands on
    std::int64_t dataVersion_ = -1;        // changes by other connections, as last seen
    bool utf8_ = true;                     // texts are kept as UTF-8, so their bytes can be read in part
    std::vector<std::shared_ptr<Observer>> observers_;
    // Shared so a handler that ends its own observation is not destroyed while it runs.
    std::vector<std::shared_ptr<std::function<void()>>> settledObservers_;
    std::unique_ptr<AsideSave> aside_;  // last: its worker is joined before the rest goes
};

}  // namespace tessary
