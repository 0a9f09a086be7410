#pragma once

#include <cstdint>
#include <vector>

#include "core/WordStore.h"

namespace tessary {

// One row of the live list: its rowid (the list is kept in rowid order, which is insertion
// order) and a serial number given when this process first saw the row. SQLite may hand a
// freed rowid to a later insert, so rows are told apart by rowid and serial together.
struct ListEntry {
    std::int64_t rowid;
    std::uint64_t serial;
    bool operator==(const ListEntry&) const = default;
};
using ListEntries = std::vector<ListEntry>;

// The update that turns `before` into `after` (both in rowid order): deletions index `before`,
// insertions index `after`, ascending. Rows never change in place, so there are no
// modifications. Linear in the two lengths.
StoreChange diffLists(const ListEntries& before, const ListEntries& after);

}  // namespace tessary
