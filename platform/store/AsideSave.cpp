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
    if (current_) return false;
    try {
        if (!worker_) worker_ = std::make_unique<BackgroundQueue>();
    } catch (const std::system_error&) {
        return false;  // no thread to be had: the caller writes it itself
    }
    current_ = std::make_shared<Job>();
    current_->word = word;  // the word's block, shared: its texts are copied by the worker
    worker_->post([job = current_, file = file_] {
        SaveOutcome outcome = write(file, job->word);
        std::lock_guard lock(job->mutex);
        job->outcome = std::move(outcome);
    });
    return true;
}

bool AsideSave::holds(const Word& word) const {
    return current_ && current_->word.id() == word.id();
}

std::optional<SaveOutcome> AsideSave::take() {
    if (!current_) return std::nullopt;
    std::optional<SaveOutcome> outcome;
    {
        std::lock_guard lock(current_->mutex);
        outcome = current_->outcome;
    }
    if (outcome) current_.reset();
    return outcome;
}

SaveOutcome AsideSave::write(const std::filesystem::path& file, const Word& word) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    sqlite::Connection db(raw);
    if (opened != SQLITE_OK) return SaveOutcome::notSaved(SaveOutcome::Kind::failed, describeStoreFailure(opened, raw));
    // The main connection outlives this one and folds the log back itself.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Off the main thread, another program's lock may be waited for as long as the player
    // would try again; each commit is synced before it returns.
    sqlite3_busy_timeout(raw, 5000);
    const bool ready = sqlite::exec(raw, "PRAGMA synchronous=FULL");
    sqlite::Statement insert(raw, insertWordSql());
    int code = SQLITE_ERROR;
    bool inserted = false;
    if (ready && insert && sqlite::exec(raw, "BEGIN IMMEDIATE")) {
        int index = 1;
        bool bound = true;
        for (const auto& field : kWordFields) bound = bound && insert.bind(index++, word.text(field.field));
        // As every commit: the first page, with the list's identity, goes in too.
        code = bound && rewriteListIdentity(raw) ? insert.step() : SQLITE_ERROR;
        inserted = code == SQLITE_DONE && sqlite3_changes(raw) == 1;
        insert.reset();
        if (code == SQLITE_DONE && sqlite::exec(raw, "COMMIT")) {
            return {inserted ? SaveOutcome::Kind::stored : SaveOutcome::Kind::alreadyStored, {}};
        }
    }
    code = sqlite3_errcode(raw);
    if (!sqlite3_get_autocommit(raw)) sqlite::exec(raw, "ROLLBACK");
    const bool busy = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
    return SaveOutcome::notSaved(busy ? SaveOutcome::Kind::busy : SaveOutcome::Kind::failed,
                                 describeStoreFailure(code, raw));
}

}  // namespace tessary
