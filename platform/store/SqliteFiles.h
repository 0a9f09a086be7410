#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/fs/SafeFiles.h"

namespace tessary::sqlite_files {

// What SQLite's own files say of themselves, read from their bytes as SQLite reads them: a
// database's header, a write-ahead log and a rollback journal. Only what the side-file check
// needs (see SideFileCheck.h).

constexpr std::size_t kDatabaseHeaderBytes = 100;

struct DatabaseHeader {
    std::uint32_t pageSize = 0;
    bool keepsLog = false;       // read and write versions 2: the file is in WAL mode
    std::uint32_t identity = 0;  // the header's application id, where a list keeps its identity
};
// None when the bytes do not start a database.
std::optional<DatabaseHeader> parseDatabaseHeader(std::span<const unsigned char> bytes);
// The identity field of a first page (or a header), 0 when too short to hold one.
std::uint32_t identityOf(std::span<const unsigned char> firstPage);

// What SQLite's recovery takes in from a write-ahead log: the frames up to the last one that
// ends a commit, while salts and checksums run on unbroken.
struct LogContents {
    enum class State {
        unreadable,  // an I/O error
        invalid,     // no log header SQLite accepts: magic, version, page size, checksum
        valid,
    };
    State state = State::invalid;
    std::uint32_t pageSize = 0;
    std::uint64_t committedFrames = 0;
    // The identity in each committed frame of page 1, in order, runs of one value kept once.
    std::vector<std::uint32_t> firstPageIdentities;
};
LogContents readLog(const RegularFile& file);

// A rollback journal's first header, and its first page record when that is page 1.
struct JournalContents {
    enum class State {
        unreadable,  // an I/O error
        cold,        // its first byte is 0: SQLite plays nothing back from it
        invalid,     // hot, but its header is not a journal's: SQLite would delete it
        valid,
    };
    State state = State::invalid;
    std::uint32_t records = 0;        // the header's count (0xffffffff: as many as the file holds)
    std::uint32_t originalPages = 0;  // the database's size the playback truncates it to
    std::uint32_t sectorSize = 0;
    std::uint32_t pageSize = 0;
    bool headerOnly = false;  // nothing past the header
    // The identity of page 1 when the first record is page 1 with a sound checksum.
    std::optional<std::uint32_t> firstPageIdentity;
};
JournalContents readJournal(const RegularFile& file);

}  // namespace tessary::sqlite_files
