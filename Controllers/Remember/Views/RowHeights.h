#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tessary {

// The heights of a long list's rows, with the sums a scrolling view asks for: where a row
// starts, which row lies at a given offset, and the whole length. Rows not measured yet carry
// an estimate. Looking up and changing one height cost log n; inserting or erasing rows costs
// one pass over the list, made once before the next look-up.
class RowHeights {
public:
    void reset(std::size_t count, int height);
    std::size_t size() const { return heights_.size(); }
    int height(std::size_t row) const { return heights_[row]; }
    void set(std::size_t row, int height);
    // Rows [at, at + count) appear, each `height` tall; the rows from `at` on move down.
    void insert(std::size_t at, std::size_t count, int height);
    // Rows [first, first + count) go.
    void erase(std::size_t first, std::size_t count);

    // The sum of the heights of the rows before `row` (row == size() gives the total).
    std::int64_t top(std::size_t row) const;
    std::int64_t total() const { return top(heights_.size()); }
    // The row whose span holds `y`: 0 for y below 0, size() for y at or past the total.
    std::size_t rowAt(std::int64_t y) const;

private:
    void rebuild() const;

    std::vector<int> heights_;
    // A Fenwick tree over heights_: tree_[i] sums the heights of rows (i - lowbit(i), i].
    mutable std::vector<std::int64_t> tree_{0};
    mutable bool stale_ = false;
};

}  // namespace tessary
