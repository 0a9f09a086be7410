#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/CloudDatabase.h"

namespace tessary::testing {

// A cloud database whose root holds a given JSON text. Reads are answered only when the test
// calls deliver(), the way a real client answers on a later turn of the main loop; a database
// without a value (or a refused one) never answers.
class FakeCloudDatabase final : public CloudDatabase {
public:
    explicit FakeCloudDatabase(std::optional<std::string> json = std::nullopt) : json_(std::move(json)) {}

    std::shared_ptr<DatabaseReference> rootReference() override;

    void setValue(std::optional<std::string> json) { json_ = std::move(json); }
    // Answers every waiting read with the current value; returns how many were answered.
    int deliver();

    int rootReferences = 0;
    int keepSyncedCalls = 0;
    bool keptSynced = false;
    std::size_t waitingReads() const { return waiting_.size(); }

private:
    class Reference;
    std::optional<std::string> json_;
    std::deque<std::function<void(DataSnapshot)>> waiting_;
};

}  // namespace tessary::testing
