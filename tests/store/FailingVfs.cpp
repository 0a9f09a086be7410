/*
 * Puts a thin layer between SQLite and the platform's file system that can be told to fail. The
 * constructor copies the default VFS, replaces its file calls and registers the copy as the new
 * default, so databases opened afterwards go through it. Each opened file pairs a wrapper with the
 * real file, and calls are passed on unless a switch turns them into an error. The switches and
 * counters are globals shared by the whole process, so one FailingVfs should exist at a time.
 */
#include "tests/store/FailingVfs.h"

#include <atomic>
#include <cstring>

namespace tessary::testing {

namespace {

sqlite3_vfs* real = nullptr;
sqlite3_vfs shim;
// Atomic because SQLite calls in from whichever thread uses the database, while the test sets the
// switches from its own.
std::atomic<bool> failing{false};
std::atomic<bool> failingReads{false};
std::atomic<int> failed{0};
// Kept per thread and not reset by the constructor, so a test should compare the count before and
// after the step it measures.
thread_local int syncs = 0;

struct ShimFile {
    // Must stay the first member: SQLite passes back a pointer to it, and innerOf() casts that to
    // the whole struct.
    sqlite3_file base;
    sqlite3_file* inner;  // the real layer's file, allocated right after this struct
};
sqlite3_file* innerOf(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f)->inner;
}

// Counts a call as failed whenever it answers true, so the caller must then return an error.
bool shouldFail() {
    if (!failing) return false;
    ++failed;
    return true;
}

int shimClose(sqlite3_file* f) {
    return innerOf(f)->pMethods->xClose(innerOf(f));
}
int shimRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    // Reads have a switch of their own, so a full disk can still be read, but they share the
    // failure counter.
    if (failingReads) {
        ++failed;
        return SQLITE_IOERR_READ;
    }
    return innerOf(f)->pMethods->xRead(innerOf(f), buf, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    if (shouldFail()) return SQLITE_FULL;
    return innerOf(f)->pMethods->xWrite(innerOf(f), buf, amount, offset);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (shouldFail()) return SQLITE_FULL;
    return innerOf(f)->pMethods->xTruncate(innerOf(f), size);
}
int shimSync(sqlite3_file* f, int flags) {
    // Counted before the check, so a sync that is made to fail counts too.
    ++syncs;
    if (shouldFail()) return SQLITE_IOERR_FSYNC;
    return innerOf(f)->pMethods->xSync(innerOf(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return innerOf(f)->pMethods->xFileSize(innerOf(f), size);
}
int shimLock(sqlite3_file* f, int level) {
    return innerOf(f)->pMethods->xLock(innerOf(f), level);
}
int shimUnlock(sqlite3_file* f, int level) {
    return innerOf(f)->pMethods->xUnlock(innerOf(f), level);
}
int shimCheckReservedLock(sqlite3_file* f, int* out) {
    return innerOf(f)->pMethods->xCheckReservedLock(innerOf(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) {
    return innerOf(f)->pMethods->xFileControl(innerOf(f), op, arg);
}
int shimSectorSize(sqlite3_file* f) {
    return innerOf(f)->pMethods->xSectorSize(innerOf(f));
}
int shimDeviceCharacteristics(sqlite3_file* f) {
    return innerOf(f)->pMethods->xDeviceCharacteristics(innerOf(f));
}
int shimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return innerOf(f)->pMethods->xShmMap(innerOf(f), page, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return innerOf(f)->pMethods->xShmLock(innerOf(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) {
    innerOf(f)->pMethods->xShmBarrier(innerOf(f));
}
int shimShmUnmap(sqlite3_file* f, int deleteFlag) {
    return innerOf(f)->pMethods->xShmUnmap(innerOf(f), deleteFlag);
}

// Version 2: shared memory for WAL, no memory-mapped pages.
const sqlite3_io_methods shimMethods = {
    2,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    nullptr,
    nullptr,
};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<ShimFile*>(f);
    file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
    // SQLite closes a file whenever pMethods is set, even after a failed open. It is therefore set
    // only if the real layer set its own, which keeps shimClose() from reaching a file that has no
    // methods.
    file->base.pMethods = nullptr;
    const int rc = real->xOpen(real, name, file->inner, flags, outFlags);
    if (file->inner->pMethods) file->base.pMethods = &shimMethods;
    return rc;
}
int shimDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return real->xDelete(real, name, syncDir);
}
int shimAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return real->xAccess(real, name, flags, out);
}
int shimFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return real->xFullPathname(real, name, n, out);
}

}  // namespace

FailingVfs::FailingVfs() {
    real = sqlite3_vfs_find(nullptr);
    shim = *real;  // randomness, sleep, time and the rest pass straight through
    shim.zName = "failing";
    // SQLite allocates this many bytes per file, so it must cover the wrapper and the real file
    // placed right behind it.
    shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + real->szOsFile;
    shim.pAppData = nullptr;
    shim.xOpen = shimOpen;
    shim.xDelete = shimDelete;
    shim.xAccess = shimAccess;
    shim.xFullPathname = shimFullPathname;
    shim.xDlOpen = nullptr;
    shim.xDlError = nullptr;
    shim.xDlSym = nullptr;
    shim.xDlClose = nullptr;
    shim.pNext = nullptr;
    failing = false;
    failingReads = false;
    failed = 0;
    // The 1 makes this the default VFS, so stores need not name it.
    sqlite3_vfs_register(&shim, 1);
}

FailingVfs::~FailingVfs() {
    failing = false;
    failingReads = false;
    sqlite3_vfs_unregister(&shim);
    // Makes the real layer the default again for files opened from now on.
    sqlite3_vfs_register(real, 1);
}

void FailingVfs::setFailing(bool on) {
    // Looked up on each call, so it also takes effect on files that are already open.
    failing = on;
}
void FailingVfs::setFailingReads(bool on) {
    failingReads = on;
}
int FailingVfs::failedCalls() const {
    // Covers failed reads as well as failed writes, truncations and syncs since construction.
    return failed;
}

int FailingVfs::syncsOnCallingThread() const {
    return syncs;
}

}  // namespace tessary::testing
