/*
 * Keeps row heights in a plain array plus a Fenwick tree of partial sums, so that a row's top and
 * the row at a given y are found in logarithmic time. Resets, inserts and erases only mark the
 * tree stale, and the next query rebuilds it once, however many edits came before.
 */
#include "Controllers/Remember/Views/RowHeights.h"

#include <algorithm>
#include <bit>

namespace tessary {

void RowHeights::reset(std::size_t count, int height) {
    heights_.assign(count, height);
    stale_ = true;
}

void RowHeights::set(std::size_t row, int height) {
    if (row >= heights_.size() || heights_[row] == height) return;
    const std::int64_t change = static_cast<std::int64_t>(height) - heights_[row];
    heights_[row] = height;
    if (stale_) return;
    // i & (~i + 1) is the lowest set bit of i; adding it steps to the next node whose sum includes
    // this row. A stale tree needs no update, as the rebuild reads heights_.
    for (std::size_t i = row + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += change;
}

void RowHeights::insert(std::size_t at, std::size_t count, int height) {
    at = std::min(at, heights_.size());
    heights_.insert(heights_.begin() + static_cast<std::ptrdiff_t>(at), count, height);
    stale_ = true;
}

void RowHeights::erase(std::size_t first, std::size_t count) {
    if (first >= heights_.size()) return;
    count = std::min(count, heights_.size() - first);
    const auto from = heights_.begin() + static_cast<std::ptrdiff_t>(first);
    heights_.erase(from, from + static_cast<std::ptrdiff_t>(count));
    stale_ = true;
}

void RowHeights::rebuild() const {
    // Linear construction: each node passes its sum on to its parent.
    tree_.assign(heights_.size() + 1, 0);
    for (std::size_t i = 1; i < tree_.size(); ++i) {
        tree_[i] += heights_[i - 1];
        const std::size_t parent = i + (i & (~i + 1));
        if (parent < tree_.size()) tree_[parent] += tree_[i];
    }
    stale_ = false;
}

std::int64_t RowHeights::top(std::size_t row) const {
    if (stale_) rebuild();
    std::int64_t sum = 0;
    // Heights 10, 20, 30 give nodes 10, 30, 30, so top(3) adds node 3 and node 2 for 60. A row
    // past the end gives the total height.
    for (std::size_t i = std::min(row, heights_.size()); i > 0; i -= i & (~i + 1)) sum += tree_[i];
    return sum;
}

std::size_t RowHeights::rowAt(std::int64_t y) const {
    if (y < 0) return 0;
    if (stale_) rebuild();
    // Descend the tree: the largest prefix of rows whose sum stays at or below y.
    std::size_t position = 0;
    std::int64_t rest = y;
    // With those heights, y = 29 rejects node 2 and takes node 1, giving row 1; y = 30 gives row
    // 2. At 60 or beyond the result is the row count, which is no valid row.
    for (std::size_t step = std::bit_floor(heights_.size()); step > 0; step >>= 1) {
        const std::size_t next = position + step;
        if (next < tree_.size() && tree_[next] <= rest) {
            position = next;
            rest -= tree_[next];
        }
    }
    return position;  // rows [0, position) end at or before y
}

}  // namespace tessary
