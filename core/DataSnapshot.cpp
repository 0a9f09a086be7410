/*
 * Each way of making a snapshot ends in fromReading(), which moves the reading's parts in.
 */
#include "core/CloudDatabase.h"

namespace tessary {

DataSnapshot DataSnapshot::fromText(std::string_view json) {
    return fromSource(std::make_shared<StringTextSource>(json));
}

DataSnapshot DataSnapshot::fromSource(const std::shared_ptr<const TextSource>& source) {
    return fromReading(readCatalogue(source));
}

DataSnapshot DataSnapshot::fromReading(CatalogueReading reading) {
    DataSnapshot snapshot;
    snapshot.outcome_ = reading.outcome;
    snapshot.problem_ = std::move(reading.problem);
    // An empty catalogue still sets words_, to an empty vector; nullopt is left for the other
    // outcomes.
    if (reading.outcome == CatalogueReading::Outcome::catalogue) snapshot.words_ = std::move(reading.words);
    return snapshot;
}

}  // namespace tessary
