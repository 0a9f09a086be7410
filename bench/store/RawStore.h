#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/Word.h"

namespace tessary::bench {

// The bench's baseline: the store's table and statements driven straight through the C API,
// with no list, no change feed and no wrapper. Each write is one transaction, as in the store.
class RawStore {
public:
    explicit RawStore(const std::filesystem::path& file);
    ~RawStore();
    RawStore(const RawStore&) = delete;
    RawStore& operator=(const RawStore&) = delete;

    void add(const Word& word);
    std::vector<Word> readAll();  // one scan in rowid order
    void remove(const std::string& id);
    void removeAll();

private:
    void run(sqlite3_stmt* statement);
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* selectAll_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
};

}  // namespace tessary::bench
