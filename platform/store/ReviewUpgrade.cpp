#include "platform/store/ReviewUpgrade.h"

#include <system_error>

#include "platform/store/ListIdentity.h"
#include "platform/store/ReviewSchema.h"
#include "platform/store/Sqlite.h"
#include "platform/store/StoreSql.h"

namespace tessary {

bool ReviewUpgrade::start() {
    if (job_) return true;
    try {
        worker_ = std::make_unique<BackgroundQueue>("tessary-upgrade");
    } catch (const std::system_error&) {
        return false;
    }
    job_ = std::make_shared<Job>();
    worker_->post([job = job_, file = file_, worker = worker_.get(), over = over_] {
        Outcome outcome = run(file);
        {
            std::lock_guard lock(job->mutex);
            job->outcome = std::move(outcome);
        }
        if (over) worker->reply(over);
    });
    return true;
}

std::optional<ReviewUpgrade::Outcome> ReviewUpgrade::outcome() {
    if (!job_) return std::nullopt;
    std::lock_guard lock(job_->mutex);
    return job_->outcome;
}

ReviewUpgrade::Outcome ReviewUpgrade::run(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    // The main connection has checked the file is a word list; a link put in its place since
    // is refused.
    const int opened = sqlite3_open_v2(file.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    sqlite::Connection db(raw);
    if (opened != SQLITE_OK) return {opened, describeStoreFailure(opened, raw)};
    // The main connection outlives this one and folds the log back itself.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Off the main thread a writer of the main thread's may be waited for; it holds the lock
    // for a moment only.
    sqlite3_busy_timeout(raw, 5000);
    if (sqlite::exec(raw, "PRAGMA synchronous=FULL") && sqlite::exec(raw, "BEGIN IMMEDIATE")) {
        // Another copy of the app may have added them meanwhile. As every commit, the first
        // page, with the list's identity, goes in too.
        if (rewriteListIdentity(raw) && (hasReviewSchema(raw) || createReviewSchema(raw)) &&
            sqlite::exec(raw, "COMMIT"))
            return {SQLITE_OK, {}};
    }
    const int code = sqlite3_errcode(raw);
    if (!sqlite3_get_autocommit(raw)) sqlite::exec(raw, "ROLLBACK");
    return {code == SQLITE_OK ? SQLITE_ERROR : code, describeStoreFailure(code, raw)};
}

}  // namespace tessary
