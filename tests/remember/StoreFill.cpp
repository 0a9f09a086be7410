/*
 * Bulk-loads a word store by stepping one prepared INSERT per row between BEGIN and COMMIT. A
 * failed open, begin, prepare, insert or commit goes through one helper that closes the connection
 * and throws.
 */
#include "tests/remember/StoreFill.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace tessary::testing {

void fillStore(const std::filesystem::path& file, int count) {
    sqlite3* db = nullptr;
    // The message is copied before the close because sqlite3_errmsg returns memory owned by the
    // connection. Closing with the transaction still open rolls it back, so a failed fill adds no
    // rows.
    auto fail = [&](const char* what) {
        const std::string message = std::string(what) + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(message);
    };
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) fail("open");
    if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) fail("begin");
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO words(id, name, type, en) VALUES(?1, ?2, '(n)', ?3)", -1, &insert,
                           nullptr) != SQLITE_OK)
        fail("prepare");
    for (int i = 0; i < count; ++i) {
        const std::string id = "many" + std::to_string(i), name = "word" + std::to_string(i),
                          meaning = "Meaning " + std::to_string(i);
        sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, meaning.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            // sqlite3_close refuses with SQLITE_BUSY while a statement is alive, so it is
            // finalized before fail() closes.
            sqlite3_finalize(insert);
            fail("insert");
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail("commit");
    sqlite3_close(db);
}

}  // namespace tessary::testing
