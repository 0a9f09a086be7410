#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include <simdjson.h>

namespace tessary {

// The value at a reference, already parsed (a client may parse on a worker thread and hand the
// snapshot to the main thread). Text that is not JSON gives a snapshot without a value.
class DataSnapshot {
public:
    static DataSnapshot fromText(std::string_view json);
    // Takes the text and frees it as soon as it is parsed, so a large catalogue is not held twice.
    static DataSnapshot fromJson(simdjson::padded_string&& json);
    // Parses text that the caller keeps readable for simdjson::SIMDJSON_PADDING bytes past its
    // end (a buffer filled straight from a file, say), without copying it first. The text may
    // be released as soon as this returns.
    static DataSnapshot fromPaddedText(std::string_view json);

    // The root value, or nullopt when the text could not be parsed.
    std::optional<simdjson::dom::element> value() const;

private:
    std::unique_ptr<simdjson::dom::document> document_;  // null when parsing failed
};

// A location in the cloud database.
class DatabaseReference {
public:
    virtual ~DatabaseReference() = default;
    // Keeps the value under this reference mirrored on the device for the rest of the run.
    virtual void keepSynced(bool on) = 0;
    // Calls back once, on the main thread and never inside this call, with the value; then
    // stops listening. A read that the database refuses is never answered.
    virtual void observeSingleEvent(std::function<void(const DataSnapshot&)> onValue) = 0;
};

class CloudDatabase {
public:
    virtual ~CloudDatabase() = default;
    virtual std::shared_ptr<DatabaseReference> rootReference() = 0;
};

}  // namespace tessary
