/*
 * Opens the store's file through StoreFile and hands it to a new SqliteWordStore, and builds the
 * default paths from environment variables.
 */
#include "platform/store/OpenWordStore.h"

#include <cstdlib>

#include "platform/store/SqliteWordStore.h"
#include "platform/store/StoreFile.h"

namespace tessary {

std::shared_ptr<WordStore> openWordStore(const std::filesystem::path& file, Scheduler& mainLoop, std::string* why,
                                         bool* busy) {
    auto shared = StoreFile::acquire(file, why, busy);
    if (!shared) return nullptr;
    return std::make_shared<SqliteWordStore>(std::move(shared), mainLoop);
}

std::filesystem::path defaultDataDirectory() {
    // An unset variable gives an empty path, which is not absolute, so it is passed over just as a
    // relative value is.
    auto fromEnvironment = [](const char* name) -> std::filesystem::path {
        const char* value = std::getenv(name);
        return value ? std::filesystem::path(value) : std::filesystem::path();
    };
    // Relative values are invalid by the XDG rules and are ignored.
    if (auto xdg = fromEnvironment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "tessary";
    if (auto home = fromEnvironment("HOME"); home.is_absolute()) return home / ".local" / "share" / "tessary";
    return {};
}

// An empty folder, which defaultDataDirectory() can return, gives the bare file name, relative to
// the working directory.
std::filesystem::path wordStoreFile(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "remember.sqlite3";
}

}  // namespace tessary
