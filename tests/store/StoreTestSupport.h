#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/OpenWordStore.h"
#include "tests/support/VirtualClock.h"
#include "core/ReviewStore.h"
#include "core/WordStore.h"

namespace tessary::testing {

// A fresh folder under the temporary directory, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// A word whose every field is derived from `key`, so words compare distinct field by field.
Word sampleWord(const std::string& key);
Word sampleWord(const std::optional<std::string>& id, const std::string& name);

std::vector<Word> contents(const WordList& list);
std::vector<std::string> names(const WordList& list);

// Every report an observation received, in order.
struct ReportLog {
    std::vector<StoreChange> reports;
    std::function<void(const StoreChange&)> handler() {
        return [this](const StoreChange& change) { reports.push_back(change); };
    }
    std::size_t updates() const;
};

std::string fileBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
// The names in a folder, sorted.
std::vector<std::string> listing(const std::filesystem::path& folder);
// "ok" for a sound database, else SQLite's findings; opened read-only through plain SQLite.
std::string integrityCheck(const std::filesystem::path& file);
// Waits, at most a few seconds, until a review store has its tables (see ReviewStore::preparing);
// returns the store.
ReviewStore& prepared(ReviewStore& store);

// Waits until the own thread of the store open on `file` has put every commit so far on the
// disk, so that a disk made to fail afterwards fails only the writes that follow, not a sync
// still on its way. (With no store open on it, one is opened for the while.)
void waitForDisk(const std::filesystem::path& file);

}  // namespace tessary::testing
