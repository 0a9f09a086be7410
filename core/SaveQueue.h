#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "core/Scheduler.h"
#include "core/Word.h"
#include "core/WordStore.h"

namespace tessary {

// Saves words to the remembered-words store in the order they were asked for, and says what
// became of each: stored() once the word is in the store and on the disk, notSaved(reason)
// when it cannot be stored. A store locked by another program is tried again on the main loop,
// never waited for; a word written away from the main thread, or a commit not yet on the disk,
// waits for the store to say it has settled (WordStore::observeSettled), with no timer.
// Every screen that saves a word goes through one of these, so all say "Added" and
// "Not saved" alike.
class SaveQueue {
public:
    // Retries of a locked store: this often, this many times (about five seconds).
    static constexpr double kRetrySeconds = 0.2;
    static constexpr int kRetries = 25;

    struct Outlets {
        std::function<void()> stored;                             // one word is in the list
        std::function<void(const std::string& reason)> notSaved;  // one alert for the words refused at once
        std::function<void(const std::string&)> log = {};         // one line per refused word; nothing when empty
    };

    // `store` may be null (the store could not be opened): every save is then refused.
    SaveQueue(std::shared_ptr<WordStore> store, Scheduler& scheduler, Outlets outlets);
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    void save(Word word);
    // Saves not yet stored or refused.
    std::size_t waiting() const { return waiting_.size(); }
    const std::shared_ptr<WordStore>& store() const { return store_; }

private:
    struct Pending {
        Word word;
        int retries = 0;
    };
    // What the oldest waiting save waits for the store to settle for, if anything.
    enum class Settling { nothing, write, disk };
    void saveNext();
    void scheduleSaveNext(double seconds);
    void confirmStored();
    void storeSettled();
    void refuse(std::deque<Pending> refused, const std::string& reason);

    std::shared_ptr<WordStore> store_;
    Scheduler& scheduler_;
    Outlets outlets_;
    std::deque<Pending> waiting_;
    Settling settling_ = Settling::nothing;
    ObservationToken settled_;             // ends before the store goes
    std::unique_ptr<OneShotTimer> retry_;  // dropped with the queue, so it never fires after it
};

}  // namespace tessary
