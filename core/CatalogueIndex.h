#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextSource.h"
#include "core/Word.h"

namespace tessary {

// A compact record of a catalogue already read: every word's texts, and for each recording
// held in the catalogue's text only its position there. Reading it costs the texts, not the
// audio, so a launch with an unchanged on-device copy never scans the recordings again.
//
// The index names the copy it was made from by a key (the caller's choice: the copy's size,
// time and file identity, say) and carries a checksum; one whose key or checksum does not
// match, or that points outside its copy, is refused whole, never trusted in part.

// The index of `words`, read from `source` and known by `key`. A recording that lies outside
// the source is kept as text.
std::string encodeCatalogueIndex(const std::vector<Word>& words, const TextSource& source, std::string_view key);

// The words of an index made for `key`: their texts point into the index and their recordings
// into `source`, both kept alive by the words. nullopt when the index is for another key,
// damaged, or does not fit the source.
std::optional<std::vector<Word>> decodeCatalogueIndex(const std::shared_ptr<const TextSource>& index,
                                                      std::string_view key,
                                                      const std::shared_ptr<const TextSource>& source);

}  // namespace tessary
