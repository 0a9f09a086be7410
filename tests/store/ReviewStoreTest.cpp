#include <gtest/gtest.h>

#include <map>

#include <sqlite3.h>

#include "core/ReviewScheduler.h"
#include "platform/store/SqliteReviewStore.h"
#include "tests/store/StoreTestSupport.h"

using namespace tessary;
using namespace tessary::testing;
using fsrs::Rating;

namespace {

constexpr ReviewTime kNow = 1'800'000'000;
constexpr ReviewTime kDayEnd = kNow + 6 * 3600;

// The schema of a word list as the app made it before it kept review state, written with
// plain SQLite as that app wrote it: the file a learner already has.
constexpr const char* kListBeforeReviews =
    "PRAGMA journal_mode=WAL;"
    "CREATE TABLE words(id TEXT PRIMARY KEY, name TEXT, eg TEXT, type TEXT, vi TEXT, en TEXT, kr TEXT,"
    " jp TEXT, cn TEXT, puk TEXT, pus TEXT, suk TEXT, sus TEXT);"
    "CREATE UNIQUE INDEX words_one_without_id ON words(id IS NULL) WHERE id IS NULL;"
    "INSERT INTO words(id, name, en, suk) VALUES('w1', 'abandon', 'to leave', 'SUQz');"
    "INSERT INTO words(id, name, en) VALUES(NULL, 'no id', 'without an id');"
    "INSERT INTO words(id, name, en) VALUES('w3', 'candid', 'frank');";

// Runs SQL on the file through a connection of its own; the first column of the last row.
std::string query(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string result;
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "NULL";
            return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
}

// How SQLite would run a query on the file: the details of its plan, one a line.
std::string queryPlan(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::string plan;
    sqlite3_exec(
        db, ("EXPLAIN QUERY PLAN " + sql).c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += std::string(values[3] ? values[3] : "") + "\n";
            return 0;
        },
        &plan, nullptr);
    sqlite3_close(db);
    return plan;
}

class ReviewStoreTest : public ::testing::Test {
protected:
    std::shared_ptr<WordStore> openWords() { return openWordStore(file, clock); }

    // Rates the next card (due first, then fresh) and returns it as stored.
    ReviewEntry rateNext(SqliteReviewStore& reviews, Rating rating, ReviewTime at) {
        auto entry = reviews.nextDue(at, kDayEnd);
        if (!entry) entry = reviews.nextFresh();
        EXPECT_TRUE(entry);
        ReviewEntry rated = *entry;
        rated.card = ReviewScheduler().rate(entry->card, rating, at);
        EXPECT_TRUE(reviews.record(rated, rating, at, entry->card.phase).saved());
        return rated;
    }

    TempDir dir;
    std::filesystem::path file = dir / "remember.sqlite3";
    VirtualClock clock;
};

TEST_F(ReviewStoreTest, AListMadeBeforeReviewsUpgradesAndLosesNothing) {
    query(file, kListBeforeReviews);
    {
        SqliteReviewStore reviews(file);
        prepared(reviews);
        EXPECT_EQ(reviews.freshCount(), 3u);
        EXPECT_EQ(reviews.dueCount(kNow, kDayEnd), 0u);
        EXPECT_FALSE(reviews.earliestDue());
        // Fresh cards come in the order the words were saved, the one without an id included.
        const auto first = reviews.nextFresh();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->wordId, "w1");
        EXPECT_EQ(reviews.word(first->wordId)->suk(), "SUQz");
        EXPECT_EQ(reviews.word(std::nullopt)->name(), "no id");
    }
    // The words are as they were, for the list and for a copy of the app that predates reviews.
    auto words = openWords();
    ASSERT_TRUE(words);
    EXPECT_EQ(names(words->all()), (std::vector<std::string>{"abandon", "no id", "candid"}));
    EXPECT_EQ(integrityCheck(file), "ok");
    words.reset();
    EXPECT_EQ(query(file, "SELECT count(*) FROM words WHERE en IS NOT NULL"), "3");
    // Upgrading again changes nothing.
    SqliteReviewStore again(file);
    prepared(again);
    EXPECT_EQ(again.freshCount(), 3u);
    EXPECT_EQ(query(file, "SELECT count(*) FROM review_state"), "3");
}

TEST_F(ReviewStoreTest, RatingsAreKeptAndQueuedByDueTime) {
    auto words = openWords();
    for (const char* id : {"a", "b", "c"}) words->add(sampleWord(id));
    {
        SqliteReviewStore reviews(file);
        prepared(reviews);
        EXPECT_EQ(reviews.freshCount(), 3u);
        const ReviewEntry a = rateNext(reviews, Rating::easy, kNow);  // a: review, due in 16 days
        rateNext(reviews, Rating::again, kNow + 1);                   // b: learning, due in a minute
        // The export's due dates: the rated cards only, by their word's id.
        EXPECT_EQ(reviews.dueTimes(), (std::map<std::string, ReviewTime>{{"a", a.card.due}, {"b", kNow + 61}}));
        EXPECT_EQ(reviews.freshCount(), 1u);
        EXPECT_EQ(reviews.introducedSince(kNow), 2u);
        EXPECT_EQ(reviews.introducedSince(kNow + 2), 0u);
        // Nothing due yet; b is the next.
        EXPECT_EQ(reviews.dueCount(kNow + 2, kDayEnd), 0u);
        EXPECT_EQ(reviews.earliestDue(), kNow + 61);
        EXPECT_EQ(reviews.dueCount(kNow + 61, kDayEnd), 1u);
        EXPECT_EQ(reviews.nextDue(kNow + 61, kDayEnd)->wordId, "b");
        // A review card due later today counts from the start of the day; one due tomorrow not.
        EXPECT_EQ(reviews.dueCount(kNow + 61, kNow + 17 * kSecondsPerDay), 2u);
        rateNext(reviews, Rating::good, kNow + 61);  // b again: a rating of a rated card
        EXPECT_EQ(reviews.introducedSince(kNow), 2u);
    }
    // Everything is on the file for the next launch.
    words.reset();
    SqliteReviewStore reopened(file);
    prepared(reopened);
    const auto b = reopened.nextDue(kNow + 61 + 600, kDayEnd);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->wordId, "b");
    EXPECT_EQ(b->card.phase, ReviewPhase::learning);
    EXPECT_EQ(b->card.step, 1);
    EXPECT_EQ(b->card.reps, 2);
    EXPECT_EQ(b->card.lastReview, kNow + 61);
    EXPECT_EQ(query(file, "SELECT count(*) FROM review_log"), "3");
    EXPECT_EQ(query(file, "SELECT group_concat(rating) FROM (SELECT rating FROM review_log ORDER BY rowid)"), "4,1,3");
}

TEST_F(ReviewStoreTest, RatingsAreCountedBySpanOfTime) {
    auto words = openWords();
    for (const char* id : {"a", "b", "c"}) words->add(sampleWord(id));
    SqliteReviewStore reviews(file);
    prepared(reviews);
    rateNext(reviews, Rating::easy, kNow);       // a: fresh, now in review
    rateNext(reviews, Rating::good, kNow + 10);  // b: fresh, learning
    // Ratings of graduated cards: a good and an again, and a hard of a relearning card.
    const auto rateAt = [&](const char* id, ReviewPhase before, Rating rating, ReviewTime at) {
        ReviewEntry entry{id, {}};
        entry.card.phase = ReviewPhase::review;
        EXPECT_TRUE(reviews.record(entry, rating, at, before).saved());
    };
    rateAt("a", ReviewPhase::review, Rating::good, kNow + 100);
    rateAt("a", ReviewPhase::review, Rating::again, kNow + 200);
    rateAt("c", ReviewPhase::relearning, Rating::hard, kNow + 300);

    struct Case {
        ReviewTime from, to;
        std::size_t ratings, graduated, recalled;
    };
    const Case cases[] = {
        {kNow, kNow + 301, 5, 2, 1},        {kNow, kNow + 300, 4, 2, 1},  // the end is not in the span
        {kNow + 10, kNow + 101, 2, 1, 1},   {kNow + 150, kNow + 250, 1, 1, 0},
        {kNow + 301, kNow + 9999, 0, 0, 0}, {kNow - 9999, kNow, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const DayRatings counts = reviews.ratingsBetween(c.from, c.to);
        EXPECT_EQ(counts.ratings, c.ratings) << c.from - kNow << ".." << c.to - kNow;
        EXPECT_EQ(counts.graduated, c.graduated) << c.from - kNow << ".." << c.to - kNow;
        EXPECT_EQ(counts.graduatedRecalled, c.recalled) << c.from - kNow << ".." << c.to - kNow;
        EXPECT_EQ(reviews.anyRatingBetween(c.from, c.to), c.ratings > 0) << c.from - kNow << ".." << c.to - kNow;
    }
    // The counts read the log's index alone, not its rows.
    const std::string plan = queryPlan(file,
                                       "SELECT count(*), sum(phase_before = 2),"
                                       " sum(phase_before = 2 AND rating != 1) FROM review_log"
                                       " WHERE reviewed_at >= 1 AND reviewed_at < 2");
    EXPECT_NE(plan.find("COVERING INDEX review_log_progress"), std::string::npos) << plan;
}

TEST_F(ReviewStoreTest, ReviewTablesMadeBeforeTheProgressIndexGetIt) {
    auto words = openWords();
    words->add(sampleWord("a"));
    {
        SqliteReviewStore reviews(file);
        prepared(reviews);
        rateNext(reviews, Rating::good, kNow);
    }
    words.reset();
    query(file, "DROP INDEX review_log_progress");
    ASSERT_EQ(query(file, "SELECT count(*) FROM sqlite_schema WHERE name = 'review_log_progress'"), "0");

    SqliteReviewStore reviews(file);
    EXPECT_EQ(reviews.ratingsBetween(kNow, kNow + 1).ratings, 1u);
    EXPECT_EQ(query(file, "SELECT count(*) FROM sqlite_schema WHERE name = 'review_log_progress'"), "1");
    EXPECT_EQ(query(file, "SELECT count(*) FROM review_log"), "1");
    EXPECT_EQ(integrityCheck(file), "ok");
}

TEST_F(ReviewStoreTest, DeletingWordsDeletesTheirState) {
    auto words = openWords();
    for (const char* id : {"a", "b", "c"}) words->add(sampleWord(id));
    SqliteReviewStore reviews(file);
    prepared(reviews);
    rateNext(reviews, Rating::good, kNow);
    rateNext(reviews, Rating::good, kNow);

    words->remove(sampleWord("a"));
    EXPECT_EQ(query(file, "SELECT count(*) FROM review_state WHERE word_id = 'a'"), "0");
    EXPECT_EQ(query(file, "SELECT count(*) FROM review_log WHERE word_id = 'a'"), "0");
    EXPECT_EQ(query(file, "SELECT count(*) FROM review_log"), "1");
    // A rating of a word deleted meanwhile is refused and stores nothing.
    ReviewEntry gone{"a", {}};
    const auto refused = reviews.record(gone, Rating::good, kNow, ReviewPhase::fresh);
    EXPECT_FALSE(refused.saved());
    EXPECT_EQ(refused.reason, "The word is no longer in the list.");
    EXPECT_EQ(query(file, "SELECT count(*) FROM review_log"), "1");

    words->removeAll();
    EXPECT_EQ(query(file, "SELECT count(*) FROM review_state"), "0");
    EXPECT_EQ(query(file, "SELECT count(*) FROM review_log"), "0");
    EXPECT_EQ(reviews.freshCount(), 0u);
    EXPECT_FALSE(reviews.earliestDue());
    // Saved again, a word starts over as fresh.
    words->add(sampleWord("b"));
    EXPECT_EQ(reviews.freshCount(), 1u);
    EXPECT_EQ(reviews.nextFresh()->card, ReviewCard{});
}

TEST_F(ReviewStoreTest, AFileThatIsNotOursIsLeftAloneAndRatingsSayWhy) {
    writeBytes(file, "not a database, but somebody's notes");
    SqliteReviewStore reviews(file);
    prepared(reviews);
    EXPECT_EQ(reviews.freshCount(), 0u);
    EXPECT_FALSE(reviews.nextFresh());
    EXPECT_FALSE(reviews.isOpen());
    const auto outcome = reviews.record(ReviewEntry{"a", {}}, Rating::good, kNow, ReviewPhase::fresh);
    EXPECT_EQ(outcome.kind, SaveOutcome::Kind::failed);
    EXPECT_FALSE(outcome.reason.empty());
    EXPECT_EQ(fileBytes(file), "not a database, but somebody's notes");

    // Another program's database is not upgraded either.
    std::filesystem::remove(file);
    query(file, "CREATE TABLE notes(text TEXT);");
    SqliteReviewStore foreign(file);
    prepared(foreign);
    EXPECT_EQ(foreign.freshCount(), 0u);
    EXPECT_EQ(query(file, "SELECT count(*) FROM sqlite_schema"), "1");
}

}  // namespace
