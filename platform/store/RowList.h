#pragma once

#include <cstdint>
#include <deque>

#include <algorithm>
#include <optional>

#include "platform/store/ListDiff.h"

namespace tessary {

// The rows of the store in list order, with a log of the changes made to them, so a change
// report costs as much as the changes it reports rather than a walk of the whole list.
// Versions count changes: version() is the number made so far.
class RowList {
public:
    const ListEntries& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    std::uint64_t version() const { return version_; }

    // A row that was just inserted: normally it goes last, as SQLite gives out rowids upwards.
    void insert(std::int64_t rowid);
    // Rows that were just deleted; unknown rowids are skipped. True when any went.
    bool erase(const std::vector<std::int64_t>& rowids);
    // The whole list, read back from the file (rows already known keep their serials).
    // True when it differs from the list held.
    bool replace(ListEntries fresh);
    void clear() { replace({}); }
    // Reads rowids in order and gives the new list, keeping known rows' serials.
    template <class NextRowid>
    ListEntries merged(NextRowid&& next);

    // The update that turns the list as it was at `version` into the current one; empty lists
    // of indexes when nothing changed in between.
    StoreChange changeSince(std::uint64_t version) const;
    // No report will ask about versions before `version`: drop their log.
    void forgetBefore(std::uint64_t version);

private:
    struct Change {
        enum class Kind { inserted, erased, replaced } kind;
        std::size_t index = 0;  // inserted, erased
        ListEntry entry{};      // inserted, erased
        ListEntries previous;   // replaced: the whole list before
    };
    void record(Change change);

    ListEntries entries_;
    std::uint64_t version_ = 0;
    std::uint64_t nextSerial_ = 0;
    std::deque<Change> log_;  // changes version_ - log_.size() .. version_ - 1
};

template <class NextRowid>
ListEntries RowList::merged(NextRowid&& next) {
    ListEntries fresh;
    fresh.reserve(entries_.size());
    auto known = entries_.begin();
    while (auto rowid = next()) {
        known = std::lower_bound(known, entries_.end(), *rowid,
                                 [](const ListEntry& e, std::int64_t r) { return e.rowid < r; });
        const bool same = known != entries_.end() && known->rowid == *rowid;
        fresh.push_back({*rowid, same ? known->serial : nextSerial_++});
    }
    return fresh;
}

}  // namespace tessary
