/*
 * Keeps row heights, remembered row numbers and the scroll position in step with the model while
 * rows come and go. A Change is opened before rows move and closed after. In between, heights_ is
 * edited and the stored row numbers are remapped, so rowsRemoved and rowsInserted both need a
 * change already open. Nested changes just pop off changes_; closing the outermost one works out
 * the new scroll position and, in a batch, starts the animation. While that runs, progress_ goes
 * from 0 to 1 and ghosts_ and openings_ hold the folding and opening rows.
 */
#include "Controllers/Remember/Views/WordTableView.h"

#include <QAbstractItemModel>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "Controllers/Remember/Views/WordTableViewCell.h"

// How the table follows its model: a batch of changes shows as one animation, rows deleted in
// sight fold away as ghosts, rows that arrive in sight open, and the rows on screen hold their
// place while rows elsewhere come and go.

namespace tessary {

namespace {

// Where a row stands once rows [first, last] are gone; -1 when it was one of them.
int afterRemoval(int row, int first, int last) {
    // With rows 2 to 4 removed, row 1 stays 1, row 3 gives -1 and row 6 becomes 3.
    if (row < first) return row;
    if (row <= last) return -1;
    return row - (last - first + 1);
}

// The row that stood at `first` moves down too: with rows 2 and 3 inserted, row 2 becomes 4 while
// row 1 stays.
int afterInsertion(int row, int first, int last) {
    return row >= first ? row + (last - first + 1) : row;
}

}  // namespace

// Drops whatever refers to the old rows and starts again with estimated heights. Stopping an
// animation early does not emit finished(), so ghosts, openings and progress_ are put right by
// hand here.
void WordTableView::modelReset() {
    if (rowAnimation_) rowAnimation_->stop();
    if (entrance_) entrance_->stop();
    if (slide_) slide_->stop();
    ghosts_.clear();
    openings_.clear();
    progress_ = 1;
    entranceRows_.clear();
    entranceDrops_.clear();
    heights_.reset(static_cast<std::size_t>(numberOfRows()), estimatedHeight());
    current_ = -1;
    swipeRow_ = -1;
    swipeOffset_ = 0;
    tracking_ = swiping_ = scrollingByTouch_ = pressOnDelete_ = false;
    pressRow_ = -1;
    menuRow_ = -1;
    // A batch may be open around the reset. Its anchor and runs hold old row numbers, so the mark
    // makes endChange() leave without using them.
    if (!changes_.empty()) changes_.front().reset = true;
    relayout();
    viewport()->update();
}

// A change opens before the model's rows move and closes after; a batch holds one open around
// all of its changes, so only the outermost one anchors the scroll position and animates.
void WordTableView::beginChange(bool animated) {
    // A nested change is an empty placeholder that counts depth; what it has to record goes into
    // changes_.front().
    if (!changes_.empty()) {
        changes_.push_back({});
        return;
    }
    // A new batch starts from settled rows. A plain change lets a running animation go on, and its
    // ghosts and openings are remapped instead.
    if (animated) finishRowAnimation();
    Change change;
    change.animated = animated;
    change.atTop = verticalScrollBar()->value() == 0;
    for (const Item& item : itemsInSight()) {
        // An item with a negative row stands for no model row, so it can't be the anchor. The
        // first real row in sight becomes the anchor, with the y it has to keep.
        if (item.row < 0) continue;
        if (change.anchorRow < 0) {
            change.anchorRow = item.row;
            change.anchorOffset = item.y;
        }
        change.inSight.push_back(item.row);
    }
    changes_.push_back(std::move(change));
}

// Runs while the model still has the rows, because a ghost copies their texts, height and swipe
// offset. The change is opened even when no ghost is made, since rowsRemoved() closes one.
void WordTableView::rowsAboutToBeRemoved(int first, int last) {
    beginChange(false);
    Change& change = changes_.front();
    // Outside an animated batch, or after a reset, the rows simply go.
    if (!change.animated || change.reset || !model_) return;
    // Rows in sight stay drawn, folding away where they stood.
    for (int row : change.inSight) {
        if (row < first || row > last) continue;
        const QModelIndex index = model_->index(row, 0);
        Ghost ghost{first, heights_.height(static_cast<std::size_t>(row)), index.data(Qt::DisplayRole).toString(),
                    index.data(WordTableViewCell::MeaningRole).toString(), swipeOffset(row)};
        // Ghosts stay sorted by anchor, which the search in endChange() depends on. Placing a new
        // one after its equals keeps the ghosts of one removal in the order they are added: rows
        // 3, 4 and 5 share anchor 3 and stay in that order.
        const auto at = std::upper_bound(ghosts_.begin(), ghosts_.end(), first,
                                         [](int anchor, const Ghost& g) { return anchor < g.anchor; });
        const auto placed = ghosts_.insert(at, std::move(ghost));
        // If the anchor row itself goes, its ghost takes over as anchor and is remembered by
        // index. A later ghost placed at or before that index pushes it up by one, so 2 becomes 3
        // after an insertion at 0.
        if (row == change.anchorRow)
            change.anchorGhost = static_cast<int>(placed - ghosts_.begin());
        else if (change.anchorGhost >= static_cast<int>(placed - ghosts_.begin()))
            ++change.anchorGhost;
    }
}

void WordTableView::rowsRemoved(int first, int last) {
    heights_.erase(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1));
    remapRemoved(first, last);
    endChange();
}

// New rows get the estimated height. The run is recorded on the outermost change after the
// remapping; recorded earlier, it would be shifted by its own insertion.
void WordTableView::rowsInserted(int first, int last) {
    heights_.insert(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1), estimatedHeight());
    remapInserted(first, last);
    changes_.front().inserted.emplace_back(first, last);
    endChange();
}

// An empty function is allowed: the change opens and closes with nothing to animate, though a row
// animation still running is ended.
void WordTableView::performBatchUpdates(const std::function<void()>& updates) {
    beginChange(true);
    if (updates) updates();
    endChange();
}

void WordTableView::endChange() {
    if (changes_.size() > 1) {
        changes_.pop_back();
        return;
    }
    // The change is taken out and the stack emptied first, so whatever the steps below call finds
    // no change open.
    const Change change = std::move(changes_.front());
    changes_.clear();
    if (change.reset) return;

    const int n = numberOfRows();
    // The new scroll position puts the row (or ghost) that was on top where it was; rows
    // that came or went above it move nothing in sight. At the top of the list the list stays
    // at its top.
    if (change.animated && !ghosts_.empty()) progress_ = 0;
    // `scroll` is the content position to put at the top of the viewport, and `start` the row from
    // which the search for arriving rows begins. Both stay 0 at the top of the list, or when no
    // anchor is left.
    int start = 0;
    qreal scroll = 0;
    if (!change.atTop && change.anchorRow >= 0) {
        // If the anchor's top is now at 500 and it stood at -20, partly scrolled out, the new
        // position is 520.
        start = change.anchorRow;
        scroll = rowTop(start) - change.anchorOffset;
    } else if (!change.atTop && change.anchorGhost >= 0) {
        // The anchor row was removed, so its ghost is kept in place instead. A ghost is drawn just
        // above the live row whose number is its anchor.
        start = ghosts_[static_cast<std::size_t>(change.anchorGhost)].anchor;
        scroll = static_cast<qreal>(heights_.top(static_cast<std::size_t>(start))) + offsetBefore(start) -
                 change.anchorOffset;
        // Ghosts with the same anchor stack in list order, so the ones before this ghost push it
        // down by their full heights: two of 44 add 88.
        for (int g = 0; g < change.anchorGhost; ++g)
            if (ghosts_[static_cast<std::size_t>(g)].anchor == start)
                scroll += ghosts_[static_cast<std::size_t>(g)].height;
    }

    if (change.animated && !change.inserted.empty()) {
        // Rows that arrive in sight open from nothing; the rest are simply there.
        progress_ = 0;
        const qreal bottom = scroll + viewport()->height();
        // Two positions are followed down the rows: `y` as things stand when the animation starts,
        // with opening rows at no height, and `full` as if they were open already.
        qreal y = static_cast<qreal>(heights_.top(static_cast<std::size_t>(start))) + offsetBefore(start);
        qreal full = y;
        auto ghost = std::lower_bound(ghosts_.begin(), ghosts_.end(), start,
                                      [](const Ghost& g, int row) { return g.anchor < row; });
        for (int row = start;; ++row) {
            for (; ghost != ghosts_.end() && ghost->anchor == row; ++ghost) {
                y += ghost->height;
                full += ghost->height;
            }
            // The walk ends where the view would be full with the new rows open. With rows of 60,
            // a view of 200 from the top and rows 1 to 10 inserted, rows 1, 2 and 3 open and bring
            // `full` to 240; the others are simply there.
            if (row >= n || full >= bottom) break;
            const int h = heights_.height(static_cast<std::size_t>(row));
            full += h;
            if (wasInserted(row, change) && y < bottom)
                openings_.push_back(row);
            else
                y += h;
        }
    }
    // A batch that touched nothing in sight has nothing to show and counts as finished.
    if (ghosts_.empty() && openings_.empty()) progress_ = 1;

    // The range comes first: a scroll bar clamps its value to the range, so a position valid only
    // in the longer list would be cut short.
    updateScrollRange();
    verticalScrollBar()->setValue(static_cast<int>(std::lround(scroll)));
    relayout();
    viewport()->update();
    if (!change.animated || progress_ >= 1) return;

    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(kRowAnimationMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    // The range is updated at each step because the content's height changes as rows fold and
    // open.
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toReal();
        updateScrollRange();
        viewport()->update();
    });
    // Reached only when the animation runs to its end; code that stops it early does this tidying
    // itself.
    connect(animation, &QAbstractAnimation::finished, this, [this] {
        ghosts_.clear();
        openings_.clear();
        progress_ = 1;
        relayout();
        viewport()->update();
    });
    rowAnimation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool WordTableView::wasInserted(int row, const Change& change) const {
    return std::any_of(change.inserted.begin(), change.inserted.end(),
                       [row](const auto& run) { return run.first <= row && row <= run.second; });
}

// Ends the row animation where it stands, keeping the top row in sight in its place.
void WordTableView::finishRowAnimation() {
    // Nothing to end: the scroll position is left alone.
    if (!rowAnimation_ && ghosts_.empty() && openings_.empty()) return;
    int anchor = -1;
    qreal y = 0;
    // The place of the top row is read while ghosts and openings still count; once they are
    // cleared it would have moved.
    for (const Item& item : itemsInSight()) {
        if (item.row >= 0) {
            anchor = item.row;
            y = item.y;
            break;
        }
    }
    if (rowAnimation_) rowAnimation_->stop();
    ghosts_.clear();
    openings_.clear();
    progress_ = 1;
    updateScrollRange();
    // With nothing animating, a row's top is just the sum in heights_: a top of 300 that has to
    // show at 40 gives a scroll value of 260.
    if (anchor >= 0)
        verticalScrollBar()->setValue(
            static_cast<int>(std::lround(heights_.top(static_cast<std::size_t>(anchor)) - y)));
    viewport()->update();
}

bool WordTableView::isAnimatingRows() const {
    return rowAnimation_ && rowAnimation_->state() == QAbstractAnimation::Running;
}

// The model has already shrunk when this runs. If the last of 5 rows was current, 4 rows are left
// and min(4, 3) makes row 3 current; if the only row goes, the result is -1, no current row.
void WordTableView::remapRemoved(int first, int last) {
    const int n = last - first + 1;
    auto map = [&](int& row) { row = afterRemoval(row, first, last); };
    // The current row, when it goes, passes to the row that takes its place.
    if (current_ >= first && current_ <= last)
        current_ = std::min(first, numberOfRows() - 1);
    else
        map(current_);
    map(pressRow_);
    // A gesture whose row is gone is given up, so later moves and the release do nothing.
    if (pressRow_ < 0 && tracking_) tracking_ = swiping_ = pressOnDelete_ = false;
    if (swipeRow_ >= first && swipeRow_ <= last) {
        // A slide still running would go on writing swipeOffset_ after the row is gone.
        if (slide_) slide_->stop();
        swipeRow_ = -1;
        swipeOffset_ = 0;
    } else {
        map(swipeRow_);
    }
    map(menuRow_);
    for (int& row : entranceRows_) map(row);
    // Erased before the mapping, which would otherwise leave -1 entries behind.
    std::erase_if(openings_, [&](int row) { return row >= first && row <= last; });
    for (int& row : openings_) map(row);
    // With rows 2 to 4 removed, anchor 6 becomes 3, anchor 4 drops to 2 and anchor 2 stays, so the
    // order of ghosts_ holds.
    for (Ghost& ghost : ghosts_) {
        if (ghost.anchor > last)
            ghost.anchor -= n;
        else if (ghost.anchor > first)
            ghost.anchor = first;
    }
    if (changes_.empty()) return;
    Change& change = changes_.front();
    // Becomes -1 when the anchor row was removed, which sends endChange() to the anchor ghost.
    map(change.anchorRow);
    for (int& row : change.inSight) map(row);
    std::erase(change.inSight, -1);
    // Cuts the removed rows out of the inserted runs. With rows 2 to 4 removed, the run 3 to 6
    // becomes 2 to 3, and the run 3 to 4 becomes 2 to 1, which is empty and erased below.
    for (auto& run : change.inserted) {
        run.first = run.first < first ? run.first : (run.first > last ? run.first - n : first);
        run.second = run.second < first ? run.second : (run.second > last ? run.second - n : first - 1);
    }
    std::erase_if(change.inserted, [](const auto& run) { return run.second < run.first; });
}

void WordTableView::remapInserted(int first, int last) {
    const int n = last - first + 1;
    auto map = [&](int& row) {
        if (row >= 0) row = afterInsertion(row, first, last);
    };
    map(current_);
    map(pressRow_);
    map(swipeRow_);
    map(menuRow_);
    for (int& row : entranceRows_) map(row);
    for (int& row : openings_) map(row);
    // A ghost anchored exactly at `first` stays, although the live row there moves on. It
    // therefore folds above the new rows, as when row 3 is replaced by another.
    for (Ghost& ghost : ghosts_)
        if (ghost.anchor > first) ghost.anchor += n;
    if (changes_.empty()) return;
    Change& change = changes_.front();
    map(change.anchorRow);
    for (int& row : change.inSight) map(row);
    // Inserting inside an earlier run widens it to take in the new row: 2 to 5 with row 4 inserted
    // becomes 2 to 6. Inserting at its start shifts the whole run.
    for (auto& run : change.inserted) {
        if (run.first >= first) run.first += n;
        if (run.second >= first) run.second += n;
    }
}

}  // namespace tessary
