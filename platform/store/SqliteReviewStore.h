#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ReviewStore.h"

namespace tessary {

class ReviewUpgrade;
class StoreFile;

// The review state in the word list's own SQLite file, through the connection every handle
// on that file shares (so its writes are committed and synced as saves are, and a deleted
// word takes its card and log with it). The file is opened at the first use; a list without
// review tables gets them then, on a worker (see ReviewUpgrade), and reads as having no cards
// while preparing() says so. A file that cannot be opened reads as having no cards, a rating
// answers failed with the reason, and the next use tries again. Main thread only.
class SqliteReviewStore final : public ReviewStore {
public:
    explicit SqliteReviewStore(std::filesystem::path file);
    ~SqliteReviewStore() override;

    std::optional<ReviewEntry> nextDue(ReviewTime now, ReviewTime dayEnd) override;
    std::size_t dueCount(ReviewTime now, ReviewTime dayEnd) override;
    std::optional<ReviewEntry> nextFresh() override;
    std::size_t freshCount() override;
    std::size_t introducedSince(ReviewTime since) override;
    DayRatings ratingsBetween(ReviewTime from, ReviewTime to) override;
    bool anyRatingBetween(ReviewTime from, ReviewTime to) override;
    std::optional<ReviewTime> earliestDue() override;
    std::map<std::string, ReviewTime> dueTimes() override;
    std::optional<Word> word(const std::optional<std::string>& wordId) override;
    SaveOutcome record(const ReviewEntry& rated, fsrs::Rating rating, ReviewTime at, ReviewPhase before) override;
    WordStore::Durability durability() override;
    bool preparing() override;
    [[nodiscard]] ObservationToken observePrepared(std::function<void()> prepared) override;

    bool isOpen() const { return static_cast<bool>(statements_); }
    // Why the file could not be used, when it could not.
    const std::string& problem() const { return problem_; }

private:
    struct Statements;
    struct PreparedObserver {
        std::function<void()> handler;
        bool ended = false;
    };
    bool open();
    void upgradeOver();

    std::filesystem::path path_;
    std::shared_ptr<StoreFile> file_;
    std::vector<std::shared_ptr<PreparedObserver>> preparedObservers_;
    std::unique_ptr<ReviewUpgrade> upgrade_;  // while the review tables are being added
    // One whose outcome open() has taken, kept until its word that it is over has come.
    std::unique_ptr<ReviewUpgrade> finishedUpgrade_;
    std::unique_ptr<Statements> statements_;  // after file_: finalised before its connection goes
    std::string problem_;
};

}  // namespace tessary
