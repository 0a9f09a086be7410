#include <gtest/gtest.h>

#include "core/ReviewSession.h"
#include "core/ReviewStore.h"

namespace tessary {
namespace {

// Two cards waiting, one rated and due, one fresh; counts how often a saved word is read.
class TwoCards final : public ReviewStore {
public:
    int wordsRead = 0;

    std::optional<ReviewEntry> nextDue(ReviewTime, ReviewTime) override { return ReviewEntry{"due", {}}; }
    std::size_t dueCount(ReviewTime, ReviewTime) override { return 1; }
    std::optional<ReviewEntry> nextFresh() override { return ReviewEntry{"fresh", {}}; }
    std::size_t freshCount() override { return 1; }
    std::size_t introducedSince(ReviewTime) override { return 0; }
    DayRatings ratingsBetween(ReviewTime, ReviewTime) override { return {}; }
    bool anyRatingBetween(ReviewTime, ReviewTime) override { return false; }
    std::optional<ReviewTime> earliestDue() override { return std::nullopt; }
    std::map<std::string, ReviewTime> dueTimes() override { return {}; }
    std::optional<Word> word(const std::optional<std::string>&) override {
        ++wordsRead;
        return Word();
    }
    SaveOutcome record(const ReviewEntry&, fsrs::Rating, ReviewTime, ReviewPhase) override { return {}; }
    WordStore::Durability durability() override { return WordStore::Durability::onDisk; }
};

// The count on the remember screen's button reads no word: a saved word may hold a meaning and
// recordings of hundreds of megabytes, read whole only for the card the review shows.
TEST(ReviewSessionCounts, TheCountsReadNoWordAndTheCardReadsOne) {
    TwoCards store;
    ReviewSession session({store, [] { return ReviewTime(100'000); }, [](ReviewTime t) { return t - t % 86'400; }}, {},
                          20);
    session.refreshCounts();
    EXPECT_EQ(session.dueCount(), 1u);
    EXPECT_EQ(session.freshCount(), 1u);
    EXPECT_EQ(store.wordsRead, 0);
    EXPECT_FALSE(session.current());
    session.refresh();
    EXPECT_EQ(store.wordsRead, 1);
    ASSERT_TRUE(session.current());
    EXPECT_EQ(session.current()->wordId, "due");
}

}  // namespace
}  // namespace tessary
