#include "platform/store/RowList.h"

#include <algorithm>
#include <utility>

namespace tessary {

namespace {
auto byRowid = [](const ListEntry& e, std::int64_t r) { return e.rowid < r; };
}

void RowList::record(Change change) {
    log_.push_back(std::move(change));
    ++version_;
}

void RowList::insert(std::int64_t rowid) {
    auto at = std::lower_bound(entries_.begin(), entries_.end(), rowid, byRowid);
    const ListEntry entry{rowid, nextSerial_++};
    const auto index = static_cast<std::size_t>(at - entries_.begin());
    entries_.insert(at, entry);
    record({Change::Kind::inserted, index, entry, {}});
}

bool RowList::erase(const std::vector<std::int64_t>& rowids) {
    bool any = false;
    for (auto rowid : rowids) {
        auto at = std::lower_bound(entries_.begin(), entries_.end(), rowid, byRowid);
        if (at == entries_.end() || at->rowid != rowid) continue;
        const ListEntry entry = *at;
        const auto index = static_cast<std::size_t>(at - entries_.begin());
        entries_.erase(at);
        record({Change::Kind::erased, index, entry, {}});
        any = true;
    }
    return any;
}

bool RowList::replace(ListEntries fresh) {
    if (fresh == entries_) return false;
    ListEntries previous = std::exchange(entries_, std::move(fresh));
    record({Change::Kind::replaced, 0, {}, std::move(previous)});
    return true;
}

StoreChange RowList::changeSince(std::uint64_t version) const {
    const std::size_t pending = static_cast<std::size_t>(version_ - std::min(version, version_));
    StoreChange change;
    change.kind = StoreChange::Kind::update;
    if (pending == 0) return change;
    const auto first = log_.end() - static_cast<std::ptrdiff_t>(std::min(pending, log_.size()));
    if (pending == 1) {  // the usual case, one save or one removal per turn
        switch (first->kind) {
            case Change::Kind::inserted:
                change.insertions.push_back(first->index);
                return change;
            case Change::Kind::erased:
                change.deletions.push_back(first->index);
                return change;
            case Change::Kind::replaced:
                return diffLists(first->previous, entries_);
        }
    }
    // A few inserts and erases (a turn's saves and deletes): follow them through the log, at a
    // cost that does not grow with the list.
    const bool fewEdits = pending <= 64 && std::none_of(first, log_.end(), [](const Change& c) {
                              return c.kind == Change::Kind::replaced;
                          });
    if (fewEdits) {
        std::vector<std::size_t> arrived;  // where rows added since stand now
        std::vector<std::size_t> gone;     // rows of the list as it was, ascending
        for (auto it = first; it != log_.end(); ++it) {
            const std::size_t at = it->index;
            if (it->kind == Change::Kind::inserted) {
                for (auto& position : arrived)
                    if (position >= at) ++position;
                arrived.push_back(at);
                continue;
            }
            const auto added = std::find(arrived.begin(), arrived.end(), at);
            if (added != arrived.end()) {
                arrived.erase(added);  // came and went within the report: nothing to tell
            } else {
                // The row's place in the list as it was: skip the rows added before it, then
                // count back in the rows that have gone.
                std::size_t old = at - static_cast<std::size_t>(std::count_if(arrived.begin(), arrived.end(),
                                                                              [&](std::size_t p) { return p < at; }));
                for (std::size_t g : gone)
                    if (g <= old) ++old;
                gone.insert(std::upper_bound(gone.begin(), gone.end(), old), old);
            }
            for (auto& position : arrived)
                if (position > at) --position;
        }
        std::sort(arrived.begin(), arrived.end());
        change.deletions = std::move(gone);
        change.insertions = std::move(arrived);
        return change;
    }
    // Many changes: undo them, newest first, to get the list as it was, and compare.
    ListEntries before = entries_;
    for (auto it = log_.end(); it != first;) {
        --it;
        switch (it->kind) {
            case Change::Kind::inserted:
                before.erase(before.begin() + static_cast<std::ptrdiff_t>(it->index));
                break;
            case Change::Kind::erased:
                before.insert(before.begin() + static_cast<std::ptrdiff_t>(it->index), it->entry);
                break;
            case Change::Kind::replaced:
                before = it->previous;
                break;
        }
    }
    return diffLists(before, entries_);
}

void RowList::forgetBefore(std::uint64_t version) {
    const std::uint64_t oldest = version_ - log_.size();
    for (std::uint64_t v = oldest; v < std::min(version, version_); ++v) log_.pop_front();
}

}  // namespace tessary
