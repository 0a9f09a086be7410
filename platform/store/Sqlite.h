#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tessary::sqlite {

// Owns a connection; SQLite closes it once its last statement is finalised.
struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// A prepared statement that is reset and unbound after each use, so it can be kept and reused.
class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql);
    Statement(Statement&&) noexcept = default;
    Statement& operator=(Statement&&) noexcept = default;

    explicit operator bool() const { return static_cast<bool>(stmt_); }
    sqlite3_stmt* get() const { return stmt_.get(); }

    // Binds a text by value (copied by SQLite) or NULL for an absent one; index from 1.
    bool bind(int index, std::optional<std::string_view> text);
    bool bind(int index, std::int64_t value);
    int step() { return sqlite3_step(stmt_.get()); }
    // Runs the statement to its end; true when it finished without error.
    bool run();
    void reset();

    std::optional<std::string> text(int column) const;
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_.get(), column); }

private:
    struct Finaliser {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    std::unique_ptr<sqlite3_stmt, Finaliser> stmt_;
};

// Resets a statement when the scope ends, however it ends.
class ResetOnExit {
public:
    explicit ResetOnExit(Statement& s) : s_(s) {}
    ~ResetOnExit() { s_.reset(); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    Statement& s_;
};

// Runs SQL without results (pragmas, schema); true on success.
bool exec(sqlite3* db, const char* sql);

}  // namespace tessary::sqlite
