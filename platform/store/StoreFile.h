#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
    // file cannot be used as a store (it is then left exactly as it was), with a one-line
    // reason in `why` when given.
    static std::shared_ptr<StoreFile> acquire(const std::filesystem::path& file, std::string* why = nullptr);
    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    // Each write is one transaction. A failed one is rolled back and changes nothing here.
    SaveOutcome add(const Word& word);
    void remove(const Word& word);
    void removeAll();

    std::size_t count() const { return rows_.size(); }
    // The stored word at `index`; an empty word for an index past the end or a failed read.
    Word wordAt(std::size_t index);

    ObservationToken observe(Scheduler& scheduler, std::function<void(const StoreChange&)> handler);

private:
    struct Observer;
    struct Statements;
    StoreFile();
    static std::shared_ptr<StoreFile> open(const std::filesystem::path& file, std::string& why);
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
    void closeCursor();

    sqlite::Connection db_;
    std::unique_ptr<Statements> statements_;
    RowList rows_;
    std::optional<std::string> failure_;   // the live list can no longer be read
    std::optional<std::size_t> cursorAt_;  // the row the reading statement stands on
    std::int64_t dataVersion_ = -1;        // changes by other connections, as last seen
    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace tessary
