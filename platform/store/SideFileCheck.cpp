#include "platform/store/SideFileCheck.h"

#include <array>

#include "platform/fs/SafeFiles.h"
#include "platform/store/SqliteFiles.h"

namespace tessary {

namespace {

namespace fs = std::filesystem;
using namespace sqlite_files;

// What lies at the list's own name, as far as its side files are concerned.
struct ListState {
    bool empty = true;                     // missing or no bytes: SQLite starts it afresh
    std::optional<DatabaseHeader> header;  // none for a list that is not a database (or unreadable)
    std::uint64_t size = 0;
};

ListState inspectList(const fs::path& list) {
    ListState state;
    const RegularFile file = RegularFile::open(list);
    if (!file.isOpen()) {
        state.empty = file.problem() == ReadProblem::missing;
        return state;
    }
    state.size = file.size();
    state.empty = state.size == 0;
    std::array<unsigned char, kDatabaseHeaderBytes> bytes{};
    if (file.readAt(0, bytes) == RegularFile::Read::ok) state.header = parseDatabaseHeader(bytes);
    return state;
}

// Whether the identities of the log's committed first pages are the list's: the same all
// along, or none (0) first, as when the list was given its identity while the log was written.
bool identitiesAreTheLists(const std::vector<std::uint32_t>& identities, std::uint32_t list) {
    if (identities.empty() || identities.back() != list) return false;
    return identities.size() == 1 || (identities.size() == 2 && identities.front() == 0);
}

bool logBelongs(const RegularFile& file, const ListState& list) {
    if (list.empty || !list.header) return false;  // SQLite would delete it, or read the list from it
    const LogContents log = readLog(file);
    if (log.state != LogContents::State::valid || log.pageSize != list.header->pageSize) return false;
    if (log.committedFrames == 0) return true;    // SQLite takes nothing in and writes over it
    if (list.header->identity == 0) return true;  // a list from before identities
    return identitiesAreTheLists(log.firstPageIdentities, list.header->identity);
}

// The journal of a list being made: it restores the empty file, and holds nothing else.
bool isCreationJournal(const JournalContents& journal) {
    return journal.records == 0 && journal.originalPages == 0 && journal.headerOnly;
}

bool journalBelongs(const RegularFile& file, const ListState& list) {
    const JournalContents journal = readJournal(file);
    if (journal.state == JournalContents::State::unreadable) return false;
    if (list.empty) return isCreationJournal(journal);  // SQLite deletes it unread
    // Cold: SQLite passes it by and leaves it as it is.
    if (journal.state == JournalContents::State::cold) return true;
    if (journal.state != JournalContents::State::valid || !list.header || list.header->identity == 0) return false;
    if (journal.firstPageIdentity)
        return *journal.firstPageIdentity == list.header->identity && journal.pageSize == list.header->pageSize;
    // A new list interrupted while it was given its identity: one page, not yet keeping a log.
    return isCreationJournal(journal) && !list.header->keepsLog && list.size <= list.header->pageSize;
}

std::optional<std::string> check(const fs::path& side, const ListState& list,
                                 bool (*belongs)(const RegularFile&, const ListState&)) {
    const std::string name = "The file " + side.filename().string() + " beside the word list";
    const RegularFile file = RegularFile::open(side);
    if (!file.isOpen()) {
        switch (file.problem()) {
            case ReadProblem::missing:
                return std::nullopt;
            case ReadProblem::notRegular:
                return name + " is not a regular file.";
            default:
                return name + " cannot be read.";
        }
    }
    if (file.size() == 0) return std::nullopt;  // nothing in it to take in or to lose
    if (belongs(file, list)) return std::nullopt;
    return name + " belongs to another database.";
}

}  // namespace

std::optional<std::string> straySideFile(const fs::path& list) {
    const ListState state = inspectList(list);
    if (auto stray = check(fs::path(list.string() + "-wal"), state, logBelongs)) return stray;
    return check(fs::path(list.string() + "-journal"), state, journalBelongs);
}

}  // namespace tessary
