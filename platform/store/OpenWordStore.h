#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/Scheduler.h"
#include "core/WordStore.h"

namespace tessary {

// Opens the remembered-words store kept in `file` (SQLite), creating it and its folder when
// missing. Null when the file cannot serve as the store: not a database, someone else's
// database, unreadable, read-only, or no room to create it. A file that fails is left exactly
// as it was.
//
// Several handles on one file in this process share one change feed: a write through any of
// them is reported to every observer. all() answers for the new contents as soon as a write
// returns; the report follows on a later turn of `mainLoop` (writes of one turn come as one
// update), so the loop must outlive the handle and its observations. The list is kept in
// insertion order. Rows written by another process join the list at this process's next write.
// When the store cannot be opened, `why` (if given) gets a one-line reason, and `busy` whether
// it was another program's lock, which may soon be let go. A link in the file's place is never
// followed, and a write-ahead log or journal beside the file that is not its own keeps it shut
// (see straySideFile). The handle's writes wait at most StoreFile::kBusyWaitMs for
// another program's write lock.
std::shared_ptr<WordStore> openWordStore(const std::filesystem::path& file, Scheduler& mainLoop,
                                         std::string* why = nullptr, bool* busy = nullptr);

// The app's data folder: $XDG_DATA_HOME/tessary, or ~/.local/share/tessary when that is unset
// or not absolute. Empty when neither is known.
std::filesystem::path defaultDataDirectory();

// The store's file inside a data folder.
std::filesystem::path wordStoreFile(const std::filesystem::path& dataDirectory);

}  // namespace tessary
