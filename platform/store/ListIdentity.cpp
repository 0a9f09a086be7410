#include "platform/store/ListIdentity.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "platform/store/Sqlite.h"

namespace tessary {

namespace {

std::optional<std::int64_t> readIdentity(sqlite3* db) {
    sqlite::Statement read(db, "PRAGMA application_id");
    if (!read || read.step() != SQLITE_ROW) return std::nullopt;
    return read.integer(0);
}

bool writeIdentity(sqlite3* db, std::int64_t identity) {
    return sqlite::exec(db, ("PRAGMA application_id=" + std::to_string(identity)).c_str());
}

}  // namespace

int giveListIdentity(sqlite3* db) {
    const auto identity = readIdentity(db);
    if (!identity) return sqlite3_errcode(db);
    if (*identity != 0) return SQLITE_OK;
    // Positive, so it reads back as it was written whatever the width SQLite gives it.
    std::random_device source;
    const auto fresh = std::uniform_int_distribution<std::int64_t>(1, 0x7fffffff)(source);
    // Fails if the caller already has a transaction open, since SQLite does not nest BEGIN.
    if (!sqlite::exec(db, "BEGIN IMMEDIATE")) return sqlite3_errcode(db);
    if (writeIdentity(db, fresh) && sqlite::exec(db, "COMMIT")) return SQLITE_OK;
    // Taken before the rollback, whose own result would replace the connection's last error code.
    const int code = sqlite3_errcode(db);
    // Autocommit is off only while a transaction is open, so nothing is rolled back when BEGIN's
    // transaction has already ended.
    if (!sqlite3_get_autocommit(db)) sqlite::exec(db, "ROLLBACK");
    return code == SQLITE_OK ? SQLITE_ERROR : code;
}

bool rewriteListIdentity(sqlite3* db) {
    const auto identity = readIdentity(db);
    return identity && writeIdentity(db, *identity);
}

}  // namespace tessary
