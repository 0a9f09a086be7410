#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/WordStore.h"

namespace tessary {

// One change report as a list view applies it: indexes sorted, without repeats.
struct RowBatch {
    std::vector<std::size_t> deletions;   // ascending, positions before the batch
    std::vector<std::size_t> insertions;  // ascending, positions after the batch

    bool empty() const { return deletions.empty() && insertions.empty(); }
    // Where the row that stood at `before` stands after the batch; none when it was deleted.
    std::optional<std::size_t> after(std::size_t before) const;
    // Consecutive indexes as runs [first, last], ascending.
    static std::vector<std::pair<std::size_t, std::size_t>> runs(const std::vector<std::size_t>& indexes);
};

// How rows that show `shown` rows of a live list, now `liveCount` long, follow a report.
struct RowPlan {
    enum class Kind {
        none,    // nothing to show (an error report, or an update that changes nothing)
        reload,  // take the whole list afresh: the first report, or one that does not fit
        batch,   // delete and insert the rows of `batch`
    };
    Kind kind = Kind::none;
    RowBatch batch;
};
RowPlan planRows(const StoreChange& change, std::size_t shown, std::size_t liveCount);

// The rows a list shows of the store's live list. Rows change only on the store's reports,
// while the live list already answers for writes whose report has not come yet; so the mirror
// counts its own rows and reads a row from the live list only while the two agree in length.
// What it read it keeps (a bounded number of rows, those nearest the last one asked for), so a
// row in sight still answers for its own word between a write and its report.
//
// `Row` is what a view needs of a word, made by `makeRow` from the live list's row at an index
// (so it reads only what it needs of the word).
template <class Row>
class RowMirror {
public:
    using MakeRow = std::function<Row(const WordList& list, std::size_t index)>;
    static constexpr std::size_t kDefaultKeep = 1024;

    // `list` may be null (the store could not be opened): no rows, ever.
    RowMirror(const WordList* list, MakeRow makeRow, std::size_t keep = kDefaultKeep)
        : list_(list), makeRow_(std::move(makeRow)), keep_(keep == 0 ? 1 : keep) {}

    std::size_t count() const { return count_; }
    bool hasList() const { return list_ != nullptr; }
    std::size_t liveCount() const { return list_ ? list_->count() : 0; }
    // The live list has as many rows as the mirror, so index for index they agree.
    bool inStep() const { return list_ && list_->count() == count_; }

    // The row at `index`: the one kept, else read from the live list when in step (and kept);
    // null when neither is possible.
    const Row* row(std::size_t index) {
        if (index >= count_) return nullptr;
        if (auto it = kept_.find(index); it != kept_.end()) return &it->second;
        if (!inStep()) return nullptr;
        kept_.emplace(index, makeRow_(*list_, index));
        trimAround(index);
        return &kept_.at(index);
    }
    // The same without keeping it, for walks over every row.
    std::optional<Row> peek(std::size_t index) const {
        if (index >= count_) return std::nullopt;
        if (auto it = kept_.find(index); it != kept_.end()) return it->second;
        if (!inStep()) return std::nullopt;
        return makeRow_(*list_, index);
    }
    std::size_t keptCount() const { return kept_.size(); }

    // Rows are made differently from now on (another language): nothing kept stays.
    void forgetRows() { kept_.clear(); }
    // The live list afresh.
    void reload() {
        kept_.clear();
        count_ = list_ ? list_->count() : 0;
    }
    // Rows [first, last] went (positions before); those after move up.
    void removeRows(std::size_t first, std::size_t last) {
        if (first > last || last >= count_) return;
        const std::size_t n = last - first + 1;
        std::map<std::size_t, Row> moved;
        for (auto it = kept_.lower_bound(first); it != kept_.end();) {
            if (it->first > last) moved.emplace_hint(moved.end(), it->first - n, std::move(it->second));
            it = kept_.erase(it);
        }
        kept_.merge(moved);
        count_ -= n;
    }
    // Rows [first, last] arrived (positions after); those from `first` on move down.
    void insertRows(std::size_t first, std::size_t last) {
        if (first > last || first > count_) return;
        const std::size_t n = last - first + 1;
        std::map<std::size_t, Row> moved;
        for (auto it = kept_.lower_bound(first); it != kept_.end(); it = kept_.erase(it))
            moved.emplace_hint(moved.end(), it->first + n, std::move(it->second));
        kept_.merge(moved);
        count_ += n;
    }

private:
    // Keeps at most keep_ rows: those farthest from `index` go first.
    void trimAround(std::size_t index) {
        while (kept_.size() > keep_) {
            const std::size_t below = index - kept_.begin()->first;
            const std::size_t above = std::prev(kept_.end())->first - index;
            if (below >= above)
                kept_.erase(kept_.begin());
            else
                kept_.erase(std::prev(kept_.end()));
        }
    }

    const WordList* list_;
    MakeRow makeRow_;
    std::size_t keep_;
    std::size_t count_ = 0;
    std::map<std::size_t, Row> kept_;
};

}  // namespace tessary
