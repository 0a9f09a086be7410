/*
 * Lets a test decide when cloud reads are answered: references only queue their callbacks in the
 * database object, and deliver() later answers them in order from its JSON.
 */
#include "tests/support/FakeCloudDatabase.h"

namespace tessary::testing {

class FakeCloudDatabase::Reference final : public DatabaseReference {
public:
    explicit Reference(FakeCloudDatabase& db) : db_(db) {}
    void keepSynced(bool on) override {
        ++db_.keepSyncedCalls;
        db_.keptSynced = on;
    }
    void observeSingleEvent(std::function<void(DataSnapshot)> onValue) override {
        db_.waiting_.push_back(std::move(onValue));
    }

private:
    // Not owned, so the database has to outlive its references.
    FakeCloudDatabase& db_;
};

std::shared_ptr<DatabaseReference> FakeCloudDatabase::rootReference() {
    ++rootReferences;
    return std::make_shared<Reference>(*this);
}

int FakeCloudDatabase::deliver() {
    if (!json_) return 0;
    int answered = 0;
    while (!waiting_.empty()) {
        // Taken off the queue before it runs, so a callback that asks again is answered in this
        // same loop.
        auto callback = std::move(waiting_.front());
        waiting_.pop_front();
        callback(DataSnapshot::fromText(*json_));
        ++answered;
    }
    return answered;
}

}  // namespace tessary::testing
