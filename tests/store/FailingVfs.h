#pragma once

#include <sqlite3.h>

namespace tessary::testing {

// Stands in for a full disk: while installed it is SQLite's default file layer, passing
// everything through to the real one except that, once failing() is set, every write, sync
// and truncate reports SQLITE_FULL. Uninstalls itself when dropped; files opened through it
// must be closed first. Reads can be made to fail as well. Counts the syncs of each thread.
class FailingVfs {
public:
    FailingVfs();
    ~FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    void setFailing(bool on);
    // Reads of database pages fail too (what SQLite already holds in memory still answers).
    void setFailingReads(bool on);
    int failedCalls() const;
    // The syncs SQLite has asked for on the calling thread while this was installed.
    int syncsOnCallingThread() const;
};

}  // namespace tessary::testing
