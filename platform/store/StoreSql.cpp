/*
 * Builds the SQL text for the words table from kWordFields, so column names and parameters share
 * one order, and turns SQLite result codes into sentences for the user.
 */
#include "platform/store/StoreSql.h"

#include "core/Word.h"

namespace tessary {

std::string columnList() {
    std::string list;
    for (const auto& field : kWordFields) {
        if (!list.empty()) list += ", ";
        list += field.column;
    }
    return list;
}

std::string insertWordSql() {
    std::string sql = "INSERT OR IGNORE INTO words(" + columnList() + ") VALUES(";
    // Parameters count from 1, as SQLite's do: three fields would give "?1, ?2, ?3".
    for (std::size_t i = 1; i <= std::size(kWordFields); ++i) sql += (i > 1 ? ", ?" : "?") + std::to_string(i);
    return sql + ")";
}

std::string describeStoreFailure(int code, sqlite3* db) {
    // The low byte holds the primary code, so extended codes match too: SQLITE_IOERR_WRITE, 778,
    // becomes 10, SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "Another program is using the word list.";
        case SQLITE_FULL:
            return "The disk is full.";
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return "The word list is read-only.";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "The word list file is damaged.";
        case SQLITE_IOERR:
            return "The disk could not be written.";
        case SQLITE_CANTOPEN:
            return "The word list file cannot be opened.";
        default:
            // The connection's message describes its latest call, so ask before using `db` again.
            return std::string("The word list could not be written (") +
                   (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)) + ").";
    }
}

}  // namespace tessary
