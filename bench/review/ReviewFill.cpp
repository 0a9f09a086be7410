/*
 * Gives each word of an existing store a year of ratings and a next due time. The store class
 * first prepares the review tables and is closed again; the rest goes straight through SQLite in
 * one transaction. Word ids are read into memory, then each word gets its log rows followed by one
 * update of its state. The random seed is fixed, so the same ids in the same order draw the same
 * numbers.
 */
#include "bench/review/ReviewFill.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/store/SqliteReviewStore.h"

namespace tessary::bench {

namespace {

// Takes the success codes of both exec or prepare (OK) and step (ROW, DONE). Anything else ends
// the process, so an open transaction is never committed.
void check(int rc, sqlite3* db, const char* what) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    std::fprintf(stderr, "fill: %s: %s\n", what, sqlite3_errmsg(db));
    std::exit(1);
}

}  // namespace

// ratingsPerWord must be at least 1, as the year is divided by it. dueToday is an expected number,
// not an exact one, because each word is drawn separately.
void fillYearOfRatings(const std::filesystem::path& file, ReviewTime now, std::size_t ratingsPerWord,
                       std::size_t dueToday) {
    // The review tables as the app adds them, every word fresh.
    {
        SqliteReviewStore reviews(file);
        while (reviews.preparing()) usleep(1000);
    }
    sqlite3* db = nullptr;
    check(sqlite3_open(file.c_str(), &db), db, "open");
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    std::vector<std::string> ids;
    {
        sqlite3_stmt* select = nullptr;
        check(sqlite3_prepare_v2(db, "SELECT word_id FROM review_state", -1, &select, nullptr), db, "prepare");
        while (sqlite3_step(select) == SQLITE_ROW)
            ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
        sqlite3_finalize(select);
    }
    sqlite3_stmt* update = nullptr;
    sqlite3_stmt* log = nullptr;
    check(sqlite3_prepare_v2(db,
                             "UPDATE review_state SET phase = 2, stability = ?2, difficulty = ?3, due = ?4,"
                             " last_review = ?5, reps = ?6 WHERE word_id = ?1",
                             -1, &update, nullptr),
          db, "prepare");
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO review_log(word_id, reviewed_at, rating, phase_before, phase, stability,"
                             " difficulty, due) VALUES(?1, ?2, ?3, ?4, 2, ?5, ?6, ?7)",
                             -1, &log, nullptr),
          db, "prepare");
    std::mt19937 random(11);
    // With 50 due among 10,000 words the share is 0.005. A dueToday above the word count makes
    // every word due.
    const double dueShare = ids.empty() ? 0 : static_cast<double>(dueToday) / static_cast<double>(ids.size());
    std::uniform_real_distribution<double> unit(0, 1);
    const ReviewTime year = 365 * kSecondsPerDay;
    for (const std::string& id : ids) {
        // Spread over the whole year up to now, so every day of it has its share of ratings.
        const ReviewTime step = year / static_cast<ReviewTime>(ratingsPerWord);
        // With 10 ratings a step is 36.5 days: the first falls within the first 36.5 days of the
        // year, the last 328.5 days later, so none lies after now.
        ReviewTime at = now - year + static_cast<ReviewTime>(unit(random) * static_cast<double>(step));
        for (std::size_t r = 0; r < ratingsPerWord; ++r, at += step) {
            sqlite3_bind_text(log, 1, id.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(log, 2, at);
            sqlite3_bind_int(log, 3, unit(random) < 0.1 ? 1 : 3);
            sqlite3_bind_int(log, 4, r == 0 ? 0 : 2);
            sqlite3_bind_double(log, 5, 1.0 + static_cast<double>(r) * 8.0);
            sqlite3_bind_double(log, 6, 5.0);
            // Due exactly when the next rating is made.
            sqlite3_bind_int64(log, 7, at + step);
            check(sqlite3_step(log), db, "log");
            sqlite3_reset(log);
        }
        const bool due = unit(random) < dueShare;
        // Due words fell due within the past hour; the others wait between 1 and 41 days.
        const ReviewTime next =
            due ? now - static_cast<ReviewTime>(unit(random) * 3600)
                : now + kSecondsPerDay + static_cast<ReviewTime>(unit(random) * 40 * kSecondsPerDay);
        sqlite3_bind_text(update, 1, id.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_double(update, 2, 10 + unit(random) * 100);
        sqlite3_bind_double(update, 3, 2 + unit(random) * 6);
        sqlite3_bind_int64(update, 4, next);
        // The loop has moved one step past the last rating, so step back to match the newest log
        // row.
        sqlite3_bind_int64(update, 5, at - step);
        sqlite3_bind_int64(update, 6, static_cast<sqlite3_int64>(ratingsPerWord));
        check(sqlite3_step(update), db, "update");
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    sqlite3_finalize(log);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

}  // namespace tessary::bench
