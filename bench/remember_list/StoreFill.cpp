/*
 * Rebuilds a word store from nothing: old files are deleted, the store code creates the schema,
 * then raw SQLite inserts generated rows in one transaction. The random generator is passed by
 * reference through the text helpers, so the order of draws decides every row. Any failure that is
 * detected ends the process.
 */
#include "bench/remember_list/StoreFill.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/store/OpenWordStore.h"
#include "platform/scheduler/QtScheduler.h"

namespace tessary::bench {

namespace {

// Both bounds are inclusive: letters(random, 4, 12) gives 4 to 12 characters from 'a' to 'z'.
std::string letters(std::mt19937& random, int min, int max) {
    std::uniform_int_distribution<int> length(min, max), letter('a', 'z');
    std::string s(static_cast<std::size_t>(length(random)), 'a');
    for (char& c : s) c = static_cast<char>(letter(random));
    return s;
}

// Words are joined by single spaces with none at the ends, so 10 words make 29 to 99 characters.
std::string sentence(std::mt19937& random, int words) {
    std::string s;
    for (int i = 0; i < words; ++i) s += (i ? " " : "") + letters(random, 2, 9);
    return s;
}

// Exiting before COMMIT leaves the transaction unfinished, so SQLite discards its rows.
void check(int rc, sqlite3* db, const char* what) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    std::fprintf(stderr, "fill: %s: %s\n", what, sqlite3_errmsg(db));
    std::exit(1);
}

}  // namespace

void fillStore(const std::filesystem::path& file, std::size_t count) {
    std::error_code ec;
    // The log and shared-memory files belong to the old database and must go with it. Passing `ec`
    // keeps an absent file from throwing.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
    {
        QtScheduler loop;  // the store makes its schema; nothing is observed
        if (!openWordStore(file, loop)) {
            std::fprintf(stderr, "fill: cannot create %s\n", file.c_str());
            std::exit(1);
        }
    }
    sqlite3* db = nullptr;
    check(sqlite3_open(file.c_str(), &db), db, "open");
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO words(id, name, eg, type, vi, en, kr, jp, cn, puk, pus, suk, sus)"
                             " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)",
                             -1, &insert, nullptr),
          db, "prepare");
    // The fixed seed makes runs repeatable, and a store of 100 holds the same words as the first
    // 100 of a larger one.
    std::mt19937 random(7);
    const char* types[] = {"(n)", "(v)", "(adj)", "(adv)"};
    const std::string recording(600, 'Q');
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = letters(random, 4, 12);
        // The order must match the INSERT's columns; a braced list also evaluates left to right,
        // which fixes the order of draws.
        const std::string fields[] = {
            "w" + std::to_string(i),
            name,
            sentence(random, 10),
            types[i % 4],
            sentence(random, 4),
            sentence(random, 6),
            "\xEC\x82\xAC\xEA\xB3\xBC " + letters(random, 2, 6),
            "\xE3\x83\xAA\xE3\x83\xB3\xE3\x82\xB4 " + letters(random, 2, 6),
            "\xE8\x8B\xB9\xE6\x9E\x9C " + letters(random, 2, 6),
            "/" + name + "/",
            "/" + name + "/",
            recording,
            recording,
        };
        // Parameters count from 1, so fields[0] goes to ?1. SQLite takes its own copy because
        // `fields` dies with each pass.
        for (int f = 0; f < 13; ++f)
            sqlite3_bind_text(insert, f + 1, fields[f].data(), static_cast<int>(fields[f].size()), SQLITE_TRANSIENT);
        check(sqlite3_step(insert), db, "insert");
        // A stepped statement must be reset before it can be bound again.
        sqlite3_reset(insert);
    }
    // An unfinalized statement would make sqlite3_close refuse with SQLITE_BUSY.
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    sqlite3_close(db);
}

}  // namespace tessary::bench
