/*
 * Answers review queries and stores ratings in the word list's SQLite file. Each query first calls
 * open(), which acquires the shared StoreFile, sees that the review tables and index exist, and
 * prepares the statements; until that succeeds, queries give empty answers. Missing tables are
 * added by a ReviewUpgrade, whose end comes back through upgradeOver() to the observers. record()
 * writes through StoreFile::write(), so a card and its log row are stored together or not at all.
 */
#include "platform/store/SqliteReviewStore.h"

#include <utility>

#include "platform/store/ReviewSchema.h"
#include "platform/store/ReviewUpgrade.h"
#include "platform/store/Sqlite.h"
#include "platform/store/StoreFile.h"
#include "platform/store/StoreSql.h"

namespace tessary {

namespace {

// The card a row of kReviewCardColumns holds.
ReviewEntry entryFrom(sqlite3_stmt* row) {
    ReviewEntry entry;
    // A card may belong to the word without an id, so NULL stays an absent id rather than becoming
    // an empty string.
    if (sqlite3_column_type(row, 0) != SQLITE_NULL)
        entry.wordId = std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                                   static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    const int phase = sqlite3_column_int(row, 1);
    // A number outside the enum, such as 7, is read as fresh, so the cast never makes a phase that
    // does not exist.
    entry.card.phase = phase >= 0 && phase <= 3 ? static_cast<ReviewPhase>(phase) : ReviewPhase::fresh;
    entry.card.step = sqlite3_column_int(row, 2);
    entry.card.stability = sqlite3_column_double(row, 3);
    entry.card.difficulty = sqlite3_column_double(row, 4);
    entry.card.due = sqlite3_column_int64(row, 5);
    if (sqlite3_column_type(row, 6) != SQLITE_NULL) entry.card.lastReview = sqlite3_column_int64(row, 6);
    entry.card.reps = sqlite3_column_int(row, 7);
    entry.card.lapses = sqlite3_column_int(row, 8);
    return entry;
}

// The text goes in after WHERE as it stands, so it may also carry an ORDER BY and a LIMIT, as
// nextFresh's does.
std::string cardsWhere(const char* where) {
    return std::string("SELECT ") + kReviewCardColumns + " FROM review_state WHERE " + where;
}

// Due: in the (re)learning steps by ?1, in review before ?2 (the end of the day).
constexpr const char* kDue = "phase != 0 AND due < ?2 AND (phase = 2 OR due <= ?1)";

}  // namespace

// Prepared once by open() and reused by every call, so each use must leave its statement reset for
// the next.
struct SqliteReviewStore::Statements {
    sqlite::Statement nextDue, dueCount, nextFresh, freshCount, introduced, ratings, anyRating, earliestDue, dueTimes,
        word, update, log;
};

SqliteReviewStore::SqliteReviewStore(std::filesystem::path file) : path_(std::move(file)) {}

// Defined here because the header only declares Statements and ReviewUpgrade, and a unique_ptr
// needs the whole type to destroy it.
SqliteReviewStore::~SqliteReviewStore() = default;

// Runs again from the top on each use until statements_ is set, which happens only after every
// step has succeeded. A failure leaves its reason in problem_ and lets go of file_, so the next
// use acquires the file afresh. While an upgrade is running, file_ and upgrade_ are both kept, and
// later calls only ask for its outcome.
bool SqliteReviewStore::open() {
    if (statements_) return true;
    if (!file_) file_ = StoreFile::acquire(path_, &problem_);
    if (!file_) return false;
    sqlite3* db = file_->connection();
    if (!hasReviewSchema(db)) {
        if (!upgrade_) {
            upgrade_ = std::make_unique<ReviewUpgrade>(path_, [this] { upgradeOver(); });
            if (!upgrade_->start()) {
                // No worker to be had: the tables are added here.
                upgrade_.reset();
                // With upgrade_ empty again, the outcome check below is skipped and opening goes
                // on in this same call.
                const int code = file_->write([db] { return createReviewSchema(db); });
                if (code != SQLITE_OK) {
                    // The reason is read from the connection, so it must be taken before file_ is
                    // let go.
                    problem_ = describeStoreFailure(code, db);
                    file_.reset();
                    return false;
                }
            }
        }
        if (upgrade_) {
            const auto outcome = upgrade_->outcome();
            if (!outcome) {
                problem_ = "The review is being prepared.";
                return false;
            }
            // Emptying upgrade_ also makes preparing() answer false from here on, whether the
            // upgrade succeeded or not.
            finishedUpgrade_ = std::move(upgrade_);  // a failed one is tried again at the next use
            if (outcome->code != SQLITE_OK || !hasReviewSchema(db)) {
                problem_ = outcome->reason.empty() ? describeStoreFailure(SQLITE_ERROR, db) : outcome->reason;
                file_.reset();
                return false;
            }
        }
    }
    if (!hasProgressIndex(db)) {
        // Review tables made before the progress view: the index is added once, here.
        const int code = file_->write([db] { return createProgressIndex(db); });
        if (code != SQLITE_OK) {
            problem_ = describeStoreFailure(code, db);
            file_.reset();
            return false;
        }
    }
    auto s = std::make_unique<Statements>();
    const std::string order = " ORDER BY due LIMIT 1";
    s->nextDue = {db, cardsWhere(kDue) + order};
    s->dueCount = {db, std::string("SELECT count(*) FROM review_state WHERE ") + kDue};
    s->nextFresh = {db, cardsWhere("phase = 0 ORDER BY seq LIMIT 1")};
    s->freshCount = {db, "SELECT count(*) FROM review_state WHERE phase = 0"};
    s->introduced = {db, "SELECT count(*) FROM review_log WHERE reviewed_at >= ?1 AND phase_before = 0"};
    // The end is left out, so a rating made exactly at the border of two days counts only for the
    // later one.
    const char* span = " FROM review_log WHERE reviewed_at >= ?1 AND reviewed_at < ?2";
    // A comparison is 1 or 0, so sum() counts the rows where it holds; over no rows it is NULL,
    // hence coalesce. Ratings 3 and 1 from phase 2 and a 3 from phase 1 give 3, 2 and 1.
    s->ratings = {db, std::string("SELECT count(*), coalesce(sum(phase_before = 2), 0),"
                                  " coalesce(sum(phase_before = 2 AND rating != 1), 0)") +
                          span};
    s->anyRating = {db, std::string("SELECT EXISTS(SELECT 1") + span + ")"};
    s->earliestDue = {db, "SELECT min(due) FROM review_state WHERE phase != 0"};
    s->dueTimes = {db, "SELECT word_id, due FROM review_state WHERE phase != 0 AND word_id IS NOT NULL"};
    // IS, unlike =, also matches NULL, so an absent id finds the word without one. word() reads
    // the columns in the order of kWordFields, which columnList() must keep to.
    s->word = {db, "SELECT " + columnList() + " FROM words WHERE id IS ?1"};
    s->update = {db,
                 "UPDATE review_state SET phase = ?2, step = ?3, stability = ?4, difficulty = ?5, due = ?6,"
                 " last_review = ?7, reps = ?8, lapses = ?9 WHERE word_id IS ?1"};
    s->log = {db,
              "INSERT INTO review_log(word_id, reviewed_at, rating, phase_before, phase, stability, difficulty, due)"
              " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"};
    // A new statement must be added to this list too, or a failure to prepare it would go
    // unnoticed until its first use.
    for (auto* statement : {&s->nextDue, &s->dueCount, &s->nextFresh, &s->freshCount, &s->introduced, &s->ratings,
                            &s->anyRating, &s->earliestDue, &s->dueTimes, &s->word, &s->update, &s->log})
        if (!*statement) {
            problem_ = describeStoreFailure(sqlite3_errcode(db), db);
            file_.reset();
            return false;
        }
    statements_ = std::move(s);
    problem_.clear();
    return true;
}

namespace {

// Any parameters must be bound before the call. The entry is copied out before the reset, which
// ends the life of the row's texts. A failed step reads the same as no row.
std::optional<ReviewEntry> firstEntry(sqlite::Statement& query) {
    sqlite::ResetOnExit resetter(query);
    if (query.step() != SQLITE_ROW) return std::nullopt;
    return entryFrom(query.get());
}

std::size_t countOf(sqlite::Statement& query) {
    sqlite::ResetOnExit resetter(query);
    return query.step() == SQLITE_ROW ? static_cast<std::size_t>(query.integer(0)) : 0;
}

}  // namespace

// With now at 100 and the day's end at 500, a phase 2 card due at 400 is offered already, while a
// phase 1 card due at 400 waits until now reaches 400. dueCount() uses the same condition, so the
// two agree.
std::optional<ReviewEntry> SqliteReviewStore::nextDue(ReviewTime now, ReviewTime dayEnd) {
    if (!open()) return std::nullopt;
    auto& query = statements_->nextDue;
    if (!query.bind(1, now) || !query.bind(2, dayEnd)) return std::nullopt;
    return firstEntry(query);
}

std::size_t SqliteReviewStore::dueCount(ReviewTime now, ReviewTime dayEnd) {
    if (!open()) return 0;
    auto& query = statements_->dueCount;
    if (!query.bind(1, now) || !query.bind(2, dayEnd)) return 0;
    return countOf(query);
}

std::optional<ReviewEntry> SqliteReviewStore::nextFresh() {
    if (!open()) return std::nullopt;
    return firstEntry(statements_->nextFresh);
}

std::size_t SqliteReviewStore::freshCount() {
    return open() ? countOf(statements_->freshCount) : 0;
}

std::size_t SqliteReviewStore::introducedSince(ReviewTime since) {
    if (!open()) return 0;
    auto& query = statements_->introduced;
    if (!query.bind(1, since)) return 0;
    return countOf(query);
}

DayRatings SqliteReviewStore::ratingsBetween(ReviewTime from, ReviewTime to) {
    DayRatings counts;
    if (!open()) return counts;
    auto& query = statements_->ratings;
    sqlite::ResetOnExit resetter(query);
    if (!query.bind(1, from) || !query.bind(2, to) || query.step() != SQLITE_ROW) return counts;
    counts.ratings = static_cast<std::size_t>(query.integer(0));
    counts.graduated = static_cast<std::size_t>(query.integer(1));
    counts.graduatedRecalled = static_cast<std::size_t>(query.integer(2));
    return counts;
}

bool SqliteReviewStore::anyRatingBetween(ReviewTime from, ReviewTime to) {
    if (!open()) return false;
    auto& query = statements_->anyRating;
    if (!query.bind(1, from) || !query.bind(2, to)) return false;
    // EXISTS gives a single row holding 0 or 1, which countOf() reads like a count.
    return countOf(query) > 0;
}

std::optional<ReviewTime> SqliteReviewStore::earliestDue() {
    if (!open()) return std::nullopt;
    auto& query = statements_->earliestDue;
    sqlite::ResetOnExit resetter(query);
    // min() over no cards still gives a row, holding NULL; without this check it would read as a
    // due time of 0.
    if (query.step() != SQLITE_ROW || sqlite3_column_type(query.get(), 0) == SQLITE_NULL) return std::nullopt;
    return query.integer(0);
}

std::map<std::string, ReviewTime> SqliteReviewStore::dueTimes() {
    std::map<std::string, ReviewTime> times;
    if (!open()) return times;
    auto& query = statements_->dueTimes;
    sqlite::ResetOnExit resetter(query);
    // Any step that is not a row ends the loop, so a read error gives the times read up to then.
    while (query.step() == SQLITE_ROW)
        if (auto id = query.text(0)) times.emplace(std::move(*id), query.integer(1));
    return times;
}

std::optional<Word> SqliteReviewStore::word(const std::optional<std::string>& wordId) {
    if (!open()) return std::nullopt;
    auto& query = statements_->word;
    sqlite::ResetOnExit resetter(query);
    if (!query.bind(1, wordId) || query.step() != SQLITE_ROW) return std::nullopt;
    WordBuilder texts;
    int column = 0;
    for (const auto& field : kWordFields) texts.set(field.field, query.text(column++));
    return texts.build();
}

// `rated` holds the card as it is after the rating, while `before` is the phase it had; the log
// row keeps both. Returning false from the body rolls the transaction back, so a failed log insert
// also undoes the card's update.
SaveOutcome SqliteReviewStore::record(const ReviewEntry& rated, fsrs::Rating rating, ReviewTime at,
                                      ReviewPhase before) {
    if (!open()) return SaveOutcome::notSaved(SaveOutcome::Kind::failed, problem_);
    sqlite3* db = file_->connection();
    bool wordGone = false;
    const auto& card = rated.card;
    const int code = file_->write([&] {
        auto& update = statements_->update;
        {
            sqlite::ResetOnExit resetter(update);
            if (!update.bind(1, rated.wordId) || !update.bind(2, static_cast<std::int64_t>(card.phase)) ||
                !update.bind(3, std::int64_t{card.step}) ||
                sqlite3_bind_double(update.get(), 4, card.stability) != SQLITE_OK ||
                sqlite3_bind_double(update.get(), 5, card.difficulty) != SQLITE_OK || !update.bind(6, card.due) ||
                !(card.lastReview ? update.bind(7, *card.lastReview) : update.bind(7, std::nullopt)) ||
                !update.bind(8, std::int64_t{card.reps}) || !update.bind(9, std::int64_t{card.lapses}))
                return false;
            if (update.step() != SQLITE_DONE) return false;
        }
        // Must be read before the log insert, which would set the count itself. The UPDATE counts
        // a matched row even if its values stay the same, so 0 means that the card is gone.
        if (sqlite3_changes(db) != 1) {
            wordGone = true;  // deleted meanwhile: nothing to rate
            return false;
        }
        auto& log = statements_->log;
        sqlite::ResetOnExit resetter(log);
        return log.bind(1, rated.wordId) && log.bind(2, at) && log.bind(3, static_cast<std::int64_t>(rating)) &&
               log.bind(4, static_cast<std::int64_t>(before)) && log.bind(5, static_cast<std::int64_t>(card.phase)) &&
               sqlite3_bind_double(log.get(), 6, card.stability) == SQLITE_OK &&
               sqlite3_bind_double(log.get(), 7, card.difficulty) == SQLITE_OK && log.bind(8, card.due) &&
               log.step() == SQLITE_DONE;
    });
    if (code == SQLITE_OK) return {};
    // Looked at before the code, since no SQLite call failed here and the code would not explain
    // what happened.
    if (wordGone) return SaveOutcome::notSaved(SaveOutcome::Kind::failed, "The word is no longer in the list.");
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5,
    // SQLITE_BUSY.
    const auto kind = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED ? SaveOutcome::Kind::busy
                                                                                     : SaveOutcome::Kind::failed;
    return SaveOutcome::notSaved(kind, describeStoreFailure(code, db));
}

// Calling open() first starts the upgrade if one is needed and takes its outcome if it has ended.
// A file that fails to open for another reason leaves upgrade_ empty and answers false.
bool SqliteReviewStore::preparing() {
    return !open() && upgrade_ != nullptr;
}

ObservationToken SqliteReviewStore::observePrepared(std::function<void()> prepared) {
    // Ending a token only marks its observer; the marked ones are swept out here, at the next
    // registration.
    std::erase_if(preparedObservers_, [](const auto& held) { return held->ended; });
    auto observer = std::make_shared<PreparedObserver>(PreparedObserver{std::move(prepared), false});
    preparedObservers_.push_back(observer);
    // Ends the observation without this store, which the token may outlive.
    std::weak_ptr<PreparedObserver> weak = observer;
    return ObservationToken([weak] {
        if (auto held = weak.lock()) held->ended = true;
    });
}

// The upgrade's word that it is over: its outcome is taken, the upgrade goes, and the
// observers ask again.
void SqliteReviewStore::upgradeOver() {
    // Comes before the observers are told, so that their queries find the tables ready. If a query
    // has already taken the outcome and opened the store, this returns at once.
    open();
    finishedUpgrade_.reset();
    // A copy, since a handler may register another observer and so change the member while it is
    // being walked. `ended` is read just before each call, so an observer ended by an earlier
    // handler is not told.
    const auto observers = preparedObservers_;
    for (const auto& observer : observers)
        if (!observer->ended) observer->handler();
}

// Does not open the file: before the first use this store has written nothing that could still be
// waiting for the disk.
WordStore::Durability SqliteReviewStore::durability() {
    return file_ ? file_->durability() : WordStore::Durability::onDisk;
}

}  // namespace tessary
