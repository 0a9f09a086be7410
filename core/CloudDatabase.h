#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include <string>
#include <utility>
#include <vector>

#include "core/CatalogueParser.h"
#include "core/TextSource.h"
#include "core/Word.h"

namespace tessary {

// The value at a reference, already read into words (a client reads on a worker thread and
// hands the snapshot to the main thread, so converting never holds up the window). Text that
// is not JSON gives a snapshot without a value; JSON of another shape gives a value but no
// words.
class DataSnapshot {
public:
    DataSnapshot() = default;
    static DataSnapshot fromText(std::string_view json);
    // Reads the source's text in place; the words point into it for their recordings.
    static DataSnapshot fromSource(const std::shared_ptr<const TextSource>& source);
    static DataSnapshot fromReading(CatalogueReading reading);

    // Text that is not JSON, or too large to hold, gives no value (a read waits for a better one).
    bool hasValue() const {
        return outcome_ == CatalogueReading::Outcome::catalogue || outcome_ == CatalogueReading::Outcome::wrongShape;
    }
    // The words when the value is a catalogue (an array of objects), in array order.
    const std::optional<std::vector<Word>>& words() const { return words_; }
    // Hands the words over without copying them; the snapshot keeps none.
    std::optional<std::vector<Word>> takeWords() { return std::exchange(words_, std::nullopt); }
    // Why there are no words (for the log); empty when there are.
    const std::string& problem() const { return problem_; }

private:
    CatalogueReading::Outcome outcome_ = CatalogueReading::Outcome::notJson;
    std::optional<std::vector<Word>> words_;
    std::string problem_ = "no value";
};

// A location in the cloud database.
class DatabaseReference {
public:
    virtual ~DatabaseReference() = default;
    // Keeps the value under this reference mirrored on the device for the rest of the run.
    virtual void keepSynced(bool on) = 0;
    // Calls back once, on the main thread and never inside this call, with the value; then
    // stops listening. A read that the database refuses is never answered.
    virtual void observeSingleEvent(std::function<void(DataSnapshot)> onValue) = 0;
};

class CloudDatabase {
public:
    virtual ~CloudDatabase() = default;
    virtual std::shared_ptr<DatabaseReference> rootReference() = 0;
};

}  // namespace tessary
