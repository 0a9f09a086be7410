/*
 * Runs word inserts, deletes and a full scan on one SQLite connection through statements compiled
 * once in the constructor and reused until the destructor. Writes go through run(), which steps a
 * statement once and resets it, between the shared begin and commit statements. Reading steps its
 * own statement row by row outside any explicit transaction. SQLite failures in setup and writes
 * surface as std::runtime_error.
 */
#include "bench/store/RawStore.h"

#include <stdexcept>

namespace tessary::bench {

namespace {
sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    return statement;
}
void exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
}
}  // namespace

RawStore::RawStore(const std::filesystem::path& file) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the raw file");
    // The table must exist before the statements below are prepared, since SQLite resolves table
    // and column names while compiling. A TEXT primary key admits many NULLs, so the partial index
    // limits the table to one row without an id.
    exec(db_,
         "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
         "CREATE TABLE IF NOT EXISTS words(id TEXT PRIMARY KEY, name TEXT, eg TEXT, type TEXT, vi TEXT, en TEXT,"
         " kr TEXT, jp TEXT, cn TEXT, puk TEXT, pus TEXT, suk TEXT, sus TEXT);"
         "CREATE UNIQUE INDEX IF NOT EXISTS words_one_without_id ON words(id IS NULL) WHERE id IS NULL;");
    begin_ = prepare(db_, "BEGIN IMMEDIATE");
    commit_ = prepare(db_, "COMMIT");
    insert_ = prepare(db_,
                      "INSERT OR IGNORE INTO words(id, name, eg, type, vi, en, kr, jp, cn, puk, pus, suk, sus)"
                      " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    selectAll_ = prepare(db_,
                         "SELECT id, name, eg, type, vi, en, kr, jp, cn, puk, pus, suk, sus FROM words"
                         " ORDER BY rowid");
    remove_ = prepare(db_, "DELETE FROM words WHERE id = ?1");
    removeAll_ = prepare(db_, "DELETE FROM words");
}

RawStore::~RawStore() {
    // Finalizing comes first because sqlite3_close refuses a connection that still has live
    // statements.
    for (auto* s : {begin_, commit_, insert_, selectAll_, remove_, removeAll_}) sqlite3_finalize(s);
    sqlite3_close(db_);
}

void RawStore::run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    // Resetting before the check leaves the statement ready for its next use even when the step
    // failed.
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
}

// A word whose id is already stored is skipped by OR IGNORE without an error, and the first row
// stays.
void RawStore::add(const Word& word) {
    run(begin_);
    int index = 1;
    for (const auto& field : kWordFields) {
        const TextView value = word.text(field.field);
        if (value)
            sqlite3_bind_text64(insert_, index, value->data(), value->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        else
            sqlite3_bind_null(insert_, index);
        ++index;
    }
    run(insert_);
    run(commit_);
}

std::vector<Word> RawStore::readAll() {
    std::vector<Word> words;
    while (sqlite3_step(selectAll_) == SQLITE_ROW) {
        WordBuilder word;
        int column = 0;
        for (const auto& field : kWordFields) {
            if (sqlite3_column_type(selectAll_, column) != SQLITE_NULL) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectAll_, column));
                word.set(field.field,
                         std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(selectAll_, column))));
            }
            ++column;
        }
        words.push_back(word.build());
    }
    sqlite3_reset(selectAll_);
    return words;
}

void RawStore::remove(const std::string& id) {
    run(begin_);
    sqlite3_bind_text64(remove_, 1, id.data(), id.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    run(remove_);
    run(commit_);
}

void RawStore::removeAll() {
    run(begin_);
    run(removeAll_);
    run(commit_);
}

}  // namespace tessary::bench
