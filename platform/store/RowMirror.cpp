#include "platform/store/RowMirror.h"

#include <algorithm>

namespace tessary {

namespace {

std::vector<std::size_t> sortedUnique(std::vector<std::size_t> indexes) {
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

}  // namespace

std::optional<std::size_t> RowBatch::after(std::size_t before) const {
    if (std::binary_search(deletions.begin(), deletions.end(), before)) return std::nullopt;
    const auto gone =
        static_cast<std::size_t>(std::lower_bound(deletions.begin(), deletions.end(), before) - deletions.begin());
    // Its place once the deletions are made, then pushed down by each insertion at or above it.
    std::size_t at = before - gone;
    for (std::size_t inserted : insertions) {
        if (inserted > at) break;
        ++at;
    }
    return at;
}

std::vector<std::pair<std::size_t, std::size_t>> RowBatch::runs(const std::vector<std::size_t>& indexes) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t index : indexes) {
        if (!out.empty() && out.back().second + 1 == index)
            out.back().second = index;
        else
            out.emplace_back(index, index);
    }
    return out;
}

RowPlan planRows(const StoreChange& change, std::size_t shown, std::size_t liveCount) {
    RowPlan plan;
    switch (change.kind) {
        case StoreChange::Kind::initial:
            plan.kind = RowPlan::Kind::reload;
            return plan;
        case StoreChange::Kind::error:
            return plan;
        case StoreChange::Kind::update:
            break;
    }
    // Modifications are not shown: a row keeps what it showed.
    RowBatch batch{sortedUnique(change.deletions), sortedUnique(change.insertions)};
    const bool deletionsFit = batch.deletions.empty() || batch.deletions.back() < shown;
    const std::size_t after = deletionsFit ? shown - batch.deletions.size() + batch.insertions.size() : 0;
    const bool insertionsFit = batch.insertions.empty() || batch.insertions.back() < after;
    // A report that does not fit the rows shown would leave them wrong for good: take the list
    // afresh instead.
    if (!deletionsFit || !insertionsFit || after != liveCount) {
        plan.kind = RowPlan::Kind::reload;
        return plan;
    }
    if (batch.empty()) return plan;
    plan.kind = RowPlan::Kind::batch;
    plan.batch = std::move(batch);
    return plan;
}

}  // namespace tessary
