#include "platform/store/Sqlite.h"

namespace tessary::sqlite {

Statement::Statement(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    // Kept for the connection's whole life: tell SQLite so it can plan for reuse.
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw, nullptr) ==
        SQLITE_OK)
        stmt_.reset(raw);
    else
        sqlite3_finalize(raw);
}

bool Statement::bind(int index, std::optional<std::string_view> text) {
    if (!text) return sqlite3_bind_null(stmt_.get(), index) == SQLITE_OK;
    // A null pointer would bind NULL: an empty text is a value, not an absent one.
    return sqlite3_bind_text64(stmt_.get(), index, text->data() ? text->data() : "", text->size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

bool Statement::bind(int index, std::int64_t value) {
    return sqlite3_bind_int64(stmt_.get(), index, value) == SQLITE_OK;
}

bool Statement::run() {
    int rc;
    while ((rc = step()) == SQLITE_ROW) {
    }
    reset();
    return rc == SQLITE_DONE;
}

void Statement::reset() {
    sqlite3_reset(stmt_.get());
    sqlite3_clear_bindings(stmt_.get());
}

std::optional<std::string> Statement::text(int column) const {
    if (sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL) return std::nullopt;
    // Fetch the pointer before the size, as SQLite asks.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_.get(), column));
    const int size = sqlite3_column_bytes(stmt_.get(), column);
    if (!bytes) return std::string();
    return std::string(bytes, static_cast<std::size_t>(size));
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace tessary::sqlite
