#include "platform/store/ReviewSchema.h"

#include "platform/store/Sqlite.h"

namespace tessary {

namespace {

// The progress counts a day's ratings, of graduated cards and not Again, from this alone.
constexpr const char* kProgressIndex =
    "CREATE INDEX IF NOT EXISTS review_log_progress ON review_log(reviewed_at, phase_before, rating)";

constexpr const char* kTables =
    // word_id names the word by its id (NULL for the one word without an id); seq orders fresh
    // cards as their words were saved. phase: 0 fresh, 1 learning, 2 review, 3 relearning.
    // Times are seconds since the epoch.
    "CREATE TABLE review_state(word_id TEXT, seq INTEGER NOT NULL, phase INTEGER NOT NULL DEFAULT 0,"
    " step INTEGER NOT NULL DEFAULT 0, stability REAL NOT NULL DEFAULT 0, difficulty REAL NOT NULL DEFAULT 0,"
    " due INTEGER NOT NULL DEFAULT 0, last_review INTEGER, reps INTEGER NOT NULL DEFAULT 0,"
    " lapses INTEGER NOT NULL DEFAULT 0);"
    "CREATE UNIQUE INDEX review_state_word ON review_state(word_id);"
    "CREATE UNIQUE INDEX review_state_one_without_id ON review_state(word_id IS NULL) WHERE word_id IS NULL;"
    // The due queue and its count read these alone.
    "CREATE INDEX review_state_due ON review_state(due, phase) WHERE phase != 0;"
    "CREATE INDEX review_state_fresh ON review_state(seq) WHERE phase = 0;"
    "CREATE TABLE review_log(word_id TEXT, reviewed_at INTEGER NOT NULL, rating INTEGER NOT NULL,"
    " phase_before INTEGER NOT NULL, phase INTEGER NOT NULL, stability REAL NOT NULL, difficulty REAL NOT NULL,"
    " due INTEGER NOT NULL);"
    "CREATE INDEX review_log_word ON review_log(word_id);"
    "CREATE INDEX review_log_time ON review_log(reviewed_at, phase_before);";

constexpr const char* kTriggers =
    "CREATE TRIGGER review_word_saved AFTER INSERT ON words BEGIN"
    " INSERT OR IGNORE INTO review_state(word_id, seq) VALUES(new.id, new.rowid); END;"
    "CREATE TRIGGER review_word_deleted AFTER DELETE ON words BEGIN"
    " DELETE FROM review_state WHERE word_id IS old.id; DELETE FROM review_log WHERE word_id IS old.id; END;"
    // In no order, so the ids come from their index, not from the rows that hold recordings.
    "INSERT OR IGNORE INTO review_state(word_id, seq) SELECT id, rowid FROM words;";

}  // namespace

bool hasReviewSchema(sqlite3* db) {
    sqlite::Statement query(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'review_state'");
    return query && query.step() == SQLITE_ROW && query.integer(0) == 1;
}

bool clearReviewState(sqlite3* db) {
    // Without a WHERE clause on tables without triggers, SQLite drops the pages whole.
    return !hasReviewSchema(db) || sqlite::exec(db, "DELETE FROM review_log; DELETE FROM review_state;");
}

bool createReviewSchema(sqlite3* db) {
    return sqlite::exec(db, kTables) && sqlite::exec(db, kProgressIndex) && sqlite::exec(db, kTriggers);
}

bool hasProgressIndex(sqlite3* db) {
    sqlite::Statement query(db,
                            "SELECT count(*) FROM sqlite_schema WHERE type = 'index' AND name = 'review_log_progress'");
    return query && query.step() == SQLITE_ROW && query.integer(0) == 1;
}

bool createProgressIndex(sqlite3* db) {
    return sqlite::exec(db, kProgressIndex);
}

}  // namespace tessary
