#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tessary {

// Looks at the files SQLite keeps beside a list, before SQLite opens the list. Opening runs
// SQLite's recovery, which takes in whatever write-ahead log lies at `<list>-wal` and plays back
// a hot rollback journal at `<list>-journal` without asking whose they are, then folds the log
// into the list or deletes it (beside an empty list it deletes both). So a log or journal
// belongs to the list only when its bytes say so:
// - a log whose committed frames of the list's first page carry the list's identity (see
//   ListIdentity.h); a list from before identities takes a log as SQLite would;
// - a journal that puts back the list's own first page (its identity again), or the one left
//   by making a new list, which only empties it.
// A log or journal with nothing for SQLite to take in (empty, no commit, first byte zero beside
// a list) does no harm. Anything else is stray: the list must not be opened while it lies there,
// and the reason is returned. None when SQLite may go ahead.
std::optional<std::string> straySideFile(const std::filesystem::path& list);

}  // namespace tessary
