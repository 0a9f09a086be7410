#include "core/SaveQueue.h"

#include <utility>

namespace tessary {

SaveQueue::SaveQueue(std::shared_ptr<WordStore> store, Scheduler& scheduler, Outlets outlets)
    : store_(std::move(store)), scheduler_(scheduler), outlets_(std::move(outlets)) {
    if (store_) settled_ = store_->observeSettled([this] { storeSettled(); });
}

void SaveQueue::save(Word word) {
    // While earlier saves wait for the store, a new one waits behind them. The word keeps its
    // block (a catalogue's, say) until it is stored: the store copies its texts as it writes.
    waiting_.push_back({std::move(word), 0});
    if (waiting_.size() == 1) saveNext();
}

// Tries the oldest waiting save. One write per turn of the loop, so saves held up by another
// program's lock never keep the window waiting for more than one of them.
void SaveQueue::saveNext() {
    if (waiting_.empty()) return;
    Pending& save = waiting_.front();
    const SaveOutcome outcome =
        store_ ? store_->add(save.word)
               : SaveOutcome::notSaved(SaveOutcome::Kind::failed, "The word list is not available.");
    if (outcome.kind == SaveOutcome::Kind::pending) {  // written elsewhere: asked again once done
        settling_ = Settling::write;
        return;
    }
    const bool busy = outcome.kind == SaveOutcome::Kind::busy;
    if (busy && save.retries < kRetries) {
        ++save.retries;
        scheduleSaveNext(kRetrySeconds);
        return;
    }
    if (outcome.saved()) return confirmStored();
    // Locked for too long: the saves behind this one would wait just as long, so all of them
    // are refused now, with one line each in the log and one alert on screen.
    std::deque<Pending> refused;
    if (busy) {
        refused = std::exchange(waiting_, {});
    } else {
        refused.push_back(std::move(waiting_.front()));
        waiting_.pop_front();
    }
    refuse(std::move(refused), outcome.reason);
}

// The oldest waiting save is stored: announces it once the store has it on the disk.
void SaveQueue::confirmStored() {
    if (waiting_.empty()) return;
    const auto durability = store_ ? store_->durability() : WordStore::Durability::onDisk;
    if (durability == WordStore::Durability::pending) {
        // The store syncs on a thread of its own and says when; the window goes on meanwhile.
        settling_ = Settling::disk;
        return;
    }
    std::deque<Pending> done;
    done.push_back(std::move(waiting_.front()));
    waiting_.pop_front();
    if (durability == WordStore::Durability::failed) return refuse(std::move(done), "The disk could not be written.");
    if (outlets_.stored) outlets_.stored();
    if (!waiting_.empty()) scheduleSaveNext(0);
}

// The store's work elsewhere moved on: the save waiting for it asks again.
void SaveQueue::storeSettled() {
    switch (std::exchange(settling_, Settling::nothing)) {
        case Settling::write:
            return saveNext();
        case Settling::disk:
            return confirmStored();
        case Settling::nothing:
            return;
    }
}

void SaveQueue::refuse(std::deque<Pending> refused, const std::string& reason) {
    const std::string said = reason.empty() ? "The word list could not be written." : reason;
    if (outlets_.log)
        for (const auto& r : refused)
            outlets_.log("word \"" + std::string(r.word.name().value_or("")) + "\" not saved: " + said);
    if (outlets_.notSaved) outlets_.notSaved(said);
    if (!waiting_.empty()) scheduleSaveNext(0);
}

void SaveQueue::scheduleSaveNext(double seconds) {
    retry_ = scheduler_.scheduleOnce(seconds, [this] { saveNext(); });
}

}  // namespace tessary
