#pragma once

#include <sqlite3.h>

namespace tessary {

// The review tables kept beside the words: review_state, one card per saved word, and
// review_log, one row per rating. Triggers on the words table give each newly saved word a
// fresh card and delete a word's card and log with the word, whoever writes the file.
bool hasReviewSchema(sqlite3* db);
// Adds the tables, their indexes and triggers, and a fresh card for every word already saved
// (in the order they were saved). Runs inside the caller's write transaction; false on failure.
bool createReviewSchema(sqlite3* db);

// The index the progress reads (ratings by time, with their phase and rating), which review
// tables made before it lack. createProgressIndex runs inside the caller's write transaction.
bool hasProgressIndex(sqlite3* db);
bool createProgressIndex(sqlite3* db);

// Empties the review tables, when there are any, inside the caller's transaction: deleting
// every word does this first, so the per-word trigger then finds nothing to delete.
bool clearReviewState(sqlite3* db);

// The columns of a card, in the order the review store reads and binds them.
inline constexpr const char* kReviewCardColumns =
    "word_id, phase, step, stability, difficulty, due, last_review, reps, lapses";

}  // namespace tessary
