/*
 * Maps the rows of a view onto the source rows whose folded texts contain the folded query. A new
 * query goes through restart() to a zero-delay timer, and runSlice() gathers matches in found_
 * turn by turn until they can replace rows_ in one reset. Removals, inserts and resets of the
 * source arrive as signals that adjust rows_ in place or start the search over. keys_ follows the
 * source's row numbers even while no query stands, because matches() later indexes it by source
 * row.
 */
#include "Controllers/Remember/Filter/FilteredWordModel.h"

#include <algorithm>

#include "Controllers/Remember/Filter/SearchFold.h"
#include "Controllers/Remember/Views/WordListModel.h"
#include "Controllers/Remember/Views/WordTableViewCell.h"

namespace tessary {

FilteredWordModel::FilteredWordModel(WordListModel& source, QObject* parent)
    : QAbstractListModel(parent), source_(source) {
    slice_.setSingleShot(true);
    slice_.setInterval(0);
    connect(&slice_, &QTimer::timeout, this, &FilteredWordModel::runSlice);
    connect(&source_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { sourceRemoving(first, last); });
    connect(&source_, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) { sourceRemoved(first, last); });
    connect(&source_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { sourceInserted(first, last); });
    connect(&source_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (!query_.isEmpty()) beginResetModel();
    });
    connect(&source_, &QAbstractItemModel::modelReset, this, [this] {
        keys_.assign(static_cast<std::size_t>(source_.rowCount()), std::nullopt);
        if (query_.isEmpty()) return;
        rows_.clear();
        endResetModel();
        restart();
    });
    // A new meaning language: every row's texts change, and so may what matches.
    connect(&source_, &QAbstractItemModel::dataChanged, this, [this] {
        keys_.assign(keys_.size(), std::nullopt);
        if (query_.isEmpty()) return;
        // The old rows stay on show while the new search runs, so they are redrawn with their new
        // texts now.
        if (!rows_.empty()) emit dataChanged(index(0), index(rowCount() - 1));
        restart();
    });
    keys_.assign(static_cast<std::size_t>(source_.rowCount()), std::nullopt);
}

void FilteredWordModel::setQuery(const QString& query) {
    const QString folded = foldedForSearch(query).trimmed();
    // The folded forms are compared, so going from "chao" to "Chào " neither searches again nor
    // emits searched().
    if (folded == query_) return;
    query_ = folded;
    restart();
}

void FilteredWordModel::restart() {
    found_.clear();
    if (query_.isEmpty()) {
        next_.reset();
        slice_.stop();
        beginResetModel();
        rows_.clear();
        endResetModel();
        emit searched();
        return;
    }
    next_ = 0;
    slice_.start();
}

void FilteredWordModel::runSlice() {
    if (!next_) return;
    QElapsedTimer clock;
    clock.start();
    const int count = source_.rowCount();
    int row = *next_;
    for (; row < count; ++row) {
        if (matches(row)) found_.push_back(row);
        // The clock is read once per 32 rows, after rows 31, 63 and so on. Stopping at row 63 must
        // step to 64 by hand: break skips the loop's increment, and row 63 would otherwise be
        // tested and listed twice.
        if ((row & 31) == 31 && clock.elapsed() >= kSliceMs) {
            ++row;
            break;
        }
    }
    if (row < count) {
        next_ = row;
        slice_.start();
        return;
    }
    next_.reset();
    beginResetModel();
    rows_ = std::move(found_);
    found_.clear();
    endResetModel();
    emit searched();
}

// Folds a row's texts on first use and keeps them, so later queries cost a substring test. The
// line break keeps a query from matching across the end of the spelling and the start of the
// meaning. The reference holds until keys_ next changes.
const QString& FilteredWordModel::keyOf(int sourceRow) {
    auto& key = keys_[static_cast<std::size_t>(sourceRow)];
    if (!key) {
        // The row's spelling and meaning, read without keeping the row in the source.
        const WordRow shown = source_.peekRow(sourceRow);
        const auto name = shown.word.name();
        const QString spelling =
            name ? QString::fromUtf8(name->data(), static_cast<qsizetype>(name->size())) : QString();
        key = foldedForSearch(spelling) + QChar('\n') + foldedForSearch(shown.meaning);
    }
    return *key;
}

bool FilteredWordModel::matches(int sourceRow) {
    if (sourceRow < 0 || static_cast<std::size_t>(sourceRow) >= keys_.size()) return false;
    return keyOf(sourceRow).contains(query_);
}

// With rows_ {2, 5, 9, 12} and source rows 4 to 9 going, the bounds are positions 1 and 3, so
// removing_ becomes {1, 2}. sourceRemoved() learns from it what to erase and whether a removal was
// begun.
void FilteredWordModel::sourceRemoving(int first, int last) {
    removing_.reset();
    if (query_.isEmpty()) return;
    // The rows go from the view while the source still holds them, so their texts can be read.
    const auto from = std::lower_bound(rows_.begin(), rows_.end(), first);
    const auto to = std::upper_bound(from, rows_.end(), last);
    if (from == to) return;
    removing_ = std::pair(static_cast<int>(from - rows_.begin()), static_cast<int>(to - rows_.begin()) - 1);
    beginRemoveRows({}, removing_->first, removing_->second);
}

void FilteredWordModel::sourceRemoved(int first, int last) {
    const auto n = last - first + 1;
    keys_.erase(keys_.begin() + std::min<std::ptrdiff_t>(first, std::ssize(keys_)),
                keys_.begin() + std::min<std::ptrdiff_t>(last + 1, std::ssize(keys_)));
    if (query_.isEmpty()) return;
    // Rows past the removed range move down by n: {2, 5, 9, 12} without 4 to 9 is {2, 12}, then
    // {2, 6}. Erasing invalidates the iterator, so the one it returns takes over.
    auto after = std::upper_bound(rows_.begin(), rows_.end(), last);
    if (removing_) after = rows_.erase(rows_.begin() + removing_->first, rows_.begin() + removing_->second + 1);
    std::for_each(after, rows_.end(), [n](int& row) { row -= n; });
    if (removing_) {
        removing_.reset();
        endRemoveRows();
    }
    if (busy()) restart();  // what it found so far counts rows as they were
}

void FilteredWordModel::sourceInserted(int first, int last) {
    const auto n = last - first + 1;
    keys_.insert(keys_.begin() + first, static_cast<std::size_t>(n), std::nullopt);
    if (query_.isEmpty()) return;
    // Rows at or after the insert move up first, so those on show keep pointing at the same words
    // even if a restart follows. With {2, 6} and rows 4 to 5 inserted, 6 becomes 8; if row 4
    // matches, it goes in at position 1, giving {2, 4, 8}.
    const auto at = std::lower_bound(rows_.begin(), rows_.end(), first);
    std::for_each(at, rows_.end(), [n](int& row) { row += n; });
    if (busy() || n > kMatchAtOnce) return restart();
    std::vector<int> arrived;
    for (int row = first; row <= last; ++row)
        if (matches(row)) arrived.push_back(row);
    if (arrived.empty()) return;
    const int position = static_cast<int>(at - rows_.begin());
    beginInsertRows({}, position, position + static_cast<int>(arrived.size()) - 1);
    rows_.insert(rows_.begin() + position, arrived.begin(), arrived.end());
    endInsertRows();
}

int FilteredWordModel::sourceRow(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < rows_.size() ? rows_[static_cast<std::size_t>(row)] : -1;
}

int FilteredWordModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant FilteredWordModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = sourceRow(index.row());
    return row < 0 ? QVariant() : source_.data(source_.index(row), role);
}

}  // namespace tessary
