/*
 * Writes words to the store's database on a worker thread, over a connection of its own, while the
 * caller carries on. There is one job at a time: begin() posts it, write() runs it as a single
 * transaction, and the outcome is left in the job under its mutex. take() or takeAll() must
 * collect that outcome before another job can start. Only the outcome is locked, not current_, so
 * the starting, asking and taking methods belong on one thread.
 */
#include "platform/store/AsideSave.h"

#include <string>
#include <system_error>

#include "platform/store/ListIdentity.h"
#include "platform/store/Sqlite.h"
#include "platform/store/StoreSql.h"

namespace tessary {

bool AsideSave::worthIt(const Word& word) {
    std::size_t bytes = 0;
    for (const auto& field : kWordFields)
        if (const TextView text = word.text(field.field)) bytes += text->size();
    return bytes > kAsideBytes;
}

bool AsideSave::start(const Word& word) {
    return begin({word}, false);
}

bool AsideSave::startAll(std::vector<Word> words) {
    return begin(std::move(words), true);
}

bool AsideSave::begin(std::vector<Word> words, bool list) {
    // A finished job whose outcome has not been taken still counts as running.
    if (current_) return false;
    try {
        if (!worker_) worker_ = std::make_unique<BackgroundQueue>("tessary-aside");
    } catch (const std::system_error&) {
        return false;  // no thread to be had: the caller writes it itself
    }
    current_ = std::make_shared<Job>();
    current_->words = std::move(words);  // the words' blocks, shared: their texts are copied by the worker
    current_->list = list;
    // The task shares the job and copies the path and callback, so it does not reach back into
    // this object. The queue is a bare pointer and has to outlive the task.
    worker_->post([job = current_, file = file_, worker = worker_.get(), written = written_] {
        // Runs outside the lock, so takeAll() never waits for the database. The outcome is stored
        // before the callback is passed on, so a callback that takes it finds it there.
        BatchOutcome outcome = write(file, job->words);
        {
            std::lock_guard lock(job->mutex);
            job->outcome = std::move(outcome);
        }
        if (written) worker->reply(written);
    });
    return true;
}

bool AsideSave::holds(const Word& word) const {
    // The list flag is tested first because a list job may be empty, and front() needs a word.
    return current_ && !current_->list && current_->words.front().id() == word.id();
}

bool AsideSave::holdsAll(std::span<const Word> words) const {
    // Compares the count and the two end ids, not those between, so the cost does not grow with
    // the list.
    if (!current_ || !current_->list || current_->words.size() != words.size()) return false;
    return words.empty() ||
           (current_->words.front().id() == words.front().id() && current_->words.back().id() == words.back().id());
}

// Gives nullopt both when there is no job and when it is still running; in the second case the job
// is kept.
std::optional<BatchOutcome> AsideSave::takeAll() {
    if (!current_) return std::nullopt;
    std::optional<BatchOutcome> outcome;
    {
        std::lock_guard lock(current_->mutex);
        outcome = current_->outcome;
    }
    // Done after the lock is released, since this may destroy the job and its mutex with it.
    if (outcome) current_.reset();
    return outcome;
}

std::optional<SaveOutcome> AsideSave::take() {
    auto outcome = takeAll();
    if (!outcome) return std::nullopt;
    // A single word whose insert finished without changing a row is reported as already stored.
    if (outcome->outcome.kind == SaveOutcome::Kind::stored && !outcome->added.empty() && !outcome->added.front())
        return SaveOutcome{SaveOutcome::Kind::alreadyStored, {}};
    return outcome->outcome;
}

BatchOutcome AsideSave::write(const std::filesystem::path& file, std::span<const Word> words) {
    auto failed = [](int code, sqlite3* db) {
        // Extended codes keep the primary one in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and
        // 517 & 0xff is 5, SQLITE_BUSY.
        const bool busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
        return BatchOutcome{SaveOutcome::notSaved(busy ? SaveOutcome::Kind::busy : SaveOutcome::Kind::failed,
                                                  describeStoreFailure(code, db)),
                            {}};
    };
    sqlite3* raw = nullptr;
    // Without SQLITE_OPEN_CREATE a missing database is an error, not a new empty file.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    sqlite::Connection db(raw);
    if (opened != SQLITE_OK) return failed(opened, raw);
    // The main connection outlives this one and folds the log back itself.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Off the main thread, another program's lock may be waited for as long as the player
    // would try again; each commit is synced before it returns.
    sqlite3_busy_timeout(raw, 5000);
    const bool ready = sqlite::exec(raw, "PRAGMA synchronous=FULL");
    sqlite::Statement insert(raw, insertWordSql());
    BatchOutcome outcome;
    // IMMEDIATE takes the write lock now, so waiting for another writer happens before any word is
    // inserted.
    if (ready && insert && sqlite::exec(raw, "BEGIN IMMEDIATE")) {
        // As every commit: the first page, with the list's identity, goes in too.
        bool written = rewriteListIdentity(raw);
        for (const Word& word : words) {
            if (!written) break;
            // SQLite numbers parameters from 1, so kWordFields must follow the order of the
            // statement's placeholders.
            int index = 1;
            bool bound = true;
            for (const auto& field : kWordFields) bound = bound && insert.bind(index++, word.text(field.field));
            const int code = bound ? insert.step() : SQLITE_ERROR;
            outcome.added.push_back(code == SQLITE_DONE && sqlite3_changes(raw) == 1);
            // A statement that has been stepped must be reset before it can be bound again for the
            // next word.
            insert.reset();
            if (code != SQLITE_DONE) written = false;
        }
        if (written && sqlite::exec(raw, "COMMIT")) return outcome;
    }
    // Read before the rollback, which would overwrite it.
    const int code = sqlite3_errcode(raw);
    // Autocommit is on when BEGIN never succeeded or SQLite has already rolled back; there is then
    // nothing to undo.
    if (!sqlite3_get_autocommit(raw)) sqlite::exec(raw, "ROLLBACK");
    return failed(code == SQLITE_OK ? SQLITE_ERROR : code, raw);
}

}  // namespace tessary
