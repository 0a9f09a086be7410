/*
 * Merges two lists in one pass, the smaller rowid deciding which side advances, so both must be
 * sorted.
 */
#include "platform/store/ListDiff.h"

namespace tessary {

StoreChange diffLists(const ListEntries& before, const ListEntries& after) {
    StoreChange change;
    change.kind = StoreChange::Kind::update;
    std::size_t i = 0, j = 0;
    // Rowids 1, 2, 4 against 1, 3, 4 give deletion 1 and insertion 1; 4 matches if its serial
    // does.
    while (i < before.size() && j < after.size()) {
        const ListEntry& old = before[i];
        const ListEntry& now = after[j];
        if (old == now) {
            ++i;
            ++j;
        } else if (old.rowid < now.rowid) {
            change.deletions.push_back(i++);
        } else if (now.rowid < old.rowid) {
            change.insertions.push_back(j++);
        } else {  // same rowid, another row: the old one went and a new one took its place
            change.deletions.push_back(i++);
            change.insertions.push_back(j++);
        }
    }
    // At most one list has entries left here.
    for (; i < before.size(); ++i) change.deletions.push_back(i);
    for (; j < after.size(); ++j) change.insertions.push_back(j);
    return change;
}

}  // namespace tessary
