#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "core/Fsrs.h"
#include "core/ReviewCard.h"
#include "core/Word.h"
#include "core/WordStore.h"

namespace tessary {

// One saved word's scheduling state; the word is named by its id (none for the one saved
// word without an id).
struct ReviewEntry {
    std::optional<std::string> wordId;
    ReviewCard card;
};

// The ratings logged in a span of time.
struct DayRatings {
    std::size_t ratings = 0;
    std::size_t graduated = 0;          // of cards in review (graduated) when rated
    std::size_t graduatedRecalled = 0;  // of those, rated other than Again
};

// The review state of the saved words, kept beside them: every saved word has a card, fresh
// until first rated, and every rating is logged. Deleting a word deletes its card and its log.
class ReviewStore {
public:
    virtual ~ReviewStore() = default;

    // Rated cards due: those in their (re)learning steps due by `now`, the others due before
    // `dayEnd`. nextDue gives the earliest of them.
    virtual std::optional<ReviewEntry> nextDue(ReviewTime now, ReviewTime dayEnd) = 0;
    virtual std::size_t dueCount(ReviewTime now, ReviewTime dayEnd) = 0;
    // Cards never rated, in the order their words were saved.
    virtual std::optional<ReviewEntry> nextFresh() = 0;
    virtual std::size_t freshCount() = 0;
    // How many cards had their first rating at or after `since`.
    virtual std::size_t introducedSince(ReviewTime since) = 0;
    // The ratings made at or after `from` and before `to`; anyRatingBetween only asks whether
    // there is one.
    virtual DayRatings ratingsBetween(ReviewTime from, ReviewTime to) = 0;
    virtual bool anyRatingBetween(ReviewTime from, ReviewTime to) = 0;
    // The earliest due time of any rated card; none when none has been rated.
    virtual std::optional<ReviewTime> earliestDue() = 0;
    // When each rated card is due, by its word's id (words never rated have no due time).
    virtual std::map<std::string, ReviewTime> dueTimes() = 0;
    // The saved word with this id, whole; none when it is no longer saved.
    virtual std::optional<Word> word(const std::optional<std::string>& wordId) = 0;
    // Stores the card's new state and logs the rating, in one transaction, as a save is: the
    // rating counts once it answers stored and durability() is onDisk.
    virtual SaveOutcome record(const ReviewEntry& rated, fsrs::Rating rating, ReviewTime at, ReviewPhase before) = 0;
    virtual WordStore::Durability durability() = 0;
    // True while the store is being made ready away from the main thread (a list saved before
    // reviews getting its cards): it reads as empty until then, and observePrepared() says when
    // to ask again.
    virtual bool preparing() { return false; }
    // Runs `prepared` on the main thread, at a later turn of the loop, each time a preparing
    // that preparing() told of is over (done or failed), until the token is dropped. A store
    // that is never preparing never calls it.
    [[nodiscard]] virtual ObservationToken observePrepared(std::function<void()> prepared) {
        (void)prepared;
        return {};
    }
};

}  // namespace tessary
