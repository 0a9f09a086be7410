#include "Controllers/Remember/Views/WordTableView.h"

#include <QAbstractItemModel>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QScrollBar>
#include <QSequentialAnimationGroup>
#include <QTouchEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/AppFonts.h"
#include "Controllers/Remember/Views/WordTableViewCell.h"

namespace tessary {

namespace {

constexpr int kSeparatorInset = 15;

// Where a row stands once rows [first, last] are gone; -1 when it was one of them.
int afterRemoval(int row, int first, int last) {
    if (row < first) return row;
    if (row <= last) return -1;
    return row - (last - first + 1);
}

int afterInsertion(int row, int first, int last) {
    return row >= first ? row + (last - first + 1) : row;
}

}  // namespace

WordTableView::WordTableView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    cell_ = new WordTableViewCell(this);
    buttonFont_ = appFont("OpenSans-Regular", 15);
}

WordTableView::~WordTableView() {
    if (entrance_) entrance_->stop();
    if (rowAnimation_) rowAnimation_->stop();
    if (slide_) slide_->stop();
}

// ---- the model ----

void WordTableView::setModel(QAbstractItemModel* model) {
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    connectModel();
    modelReset();
}

void WordTableView::connectModel() {
    if (!model_) return;
    connect(model_, &QObject::destroyed, this, [this] {
        model_ = nullptr;
        modelReset();
    });
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex& parent, int f, int l) {
        if (!parent.isValid()) rowsAboutToBeRemoved(f, l);
    });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent, int f, int l) {
        if (!parent.isValid()) rowsRemoved(f, l);
    });
    connect(model_, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex& parent, int, int) {
        if (!parent.isValid()) beginChange(false);
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int f, int l) {
        if (!parent.isValid()) rowsInserted(f, l);
    });
    connect(model_, &QAbstractItemModel::modelReset, this, &WordTableView::modelReset);
    connect(model_, &QAbstractItemModel::layoutChanged, this, &WordTableView::modelReset);
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] {
        relayout();
        viewport()->update();
    });
}

int WordTableView::numberOfRows() const {
    return model_ ? model_->rowCount() : 0;
}

int WordTableView::estimatedHeight() const {
    return cell_->estimatedRowHeight();
}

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
    if (!changes_.empty()) changes_.front().reset = true;
    relayout();
    viewport()->update();
}

// A change opens before the model's rows move and closes after; a batch holds one open around
// all of its changes, so only the outermost one anchors the scroll position and animates.
void WordTableView::beginChange(bool animated) {
    if (!changes_.empty()) {
        changes_.push_back({});
        return;
    }
    if (animated) finishRowAnimation();
    Change change;
    change.animated = animated;
    change.atTop = verticalScrollBar()->value() == 0;
    for (const Item& item : itemsInSight()) {
        if (item.row < 0) continue;
        if (change.anchorRow < 0) {
            change.anchorRow = item.row;
            change.anchorOffset = item.y;
        }
        change.inSight.push_back(item.row);
    }
    changes_.push_back(std::move(change));
}

void WordTableView::rowsAboutToBeRemoved(int first, int last) {
    beginChange(false);
    Change& change = changes_.front();
    if (!change.animated || change.reset || !model_) return;
    // Rows in sight stay drawn, folding away where they stood.
    for (int row : change.inSight) {
        if (row < first || row > last) continue;
        const QModelIndex index = model_->index(row, 0);
        Ghost ghost{first, heights_.height(static_cast<std::size_t>(row)), index.data(Qt::DisplayRole).toString(),
                    index.data(WordTableViewCell::MeaningRole).toString(), swipeOffset(row)};
        const auto at = std::upper_bound(ghosts_.begin(), ghosts_.end(), first,
                                         [](int anchor, const Ghost& g) { return anchor < g.anchor; });
        const auto placed = ghosts_.insert(at, std::move(ghost));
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

void WordTableView::rowsInserted(int first, int last) {
    heights_.insert(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first + 1), estimatedHeight());
    remapInserted(first, last);
    changes_.front().inserted.emplace_back(first, last);
    endChange();
}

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
    const Change change = std::move(changes_.front());
    changes_.clear();
    if (change.reset) return;

    const int n = numberOfRows();
    // The new scroll position puts the row (or ghost) that was on top where it was; rows
    // that came or went above it move nothing in sight. At the top of the list the list stays
    // at its top.
    if (change.animated && !ghosts_.empty()) progress_ = 0;
    int start = 0;
    qreal scroll = 0;
    if (!change.atTop && change.anchorRow >= 0) {
        start = change.anchorRow;
        scroll = rowTop(start) - change.anchorOffset;
    } else if (!change.atTop && change.anchorGhost >= 0) {
        start = ghosts_[static_cast<std::size_t>(change.anchorGhost)].anchor;
        scroll = static_cast<qreal>(heights_.top(static_cast<std::size_t>(start))) + offsetBefore(start) -
                 change.anchorOffset;
        for (int g = 0; g < change.anchorGhost; ++g)
            if (ghosts_[static_cast<std::size_t>(g)].anchor == start)
                scroll += ghosts_[static_cast<std::size_t>(g)].height;
    }

    if (change.animated && !change.inserted.empty()) {
        // Rows that arrive in sight open from nothing; the rest are simply there.
        progress_ = 0;
        const qreal bottom = scroll + viewport()->height();
        qreal y = static_cast<qreal>(heights_.top(static_cast<std::size_t>(start))) + offsetBefore(start);
        qreal full = y;
        auto ghost = std::lower_bound(ghosts_.begin(), ghosts_.end(), start,
                                      [](const Ghost& g, int row) { return g.anchor < row; });
        for (int row = start;; ++row) {
            for (; ghost != ghosts_.end() && ghost->anchor == row; ++ghost) {
                y += ghost->height;
                full += ghost->height;
            }
            if (row >= n || full >= bottom) break;
            const int h = heights_.height(static_cast<std::size_t>(row));
            full += h;
            if (wasInserted(row, change) && y < bottom)
                openings_.push_back(row);
            else
                y += h;
        }
    }
    if (ghosts_.empty() && openings_.empty()) progress_ = 1;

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
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toReal();
        updateScrollRange();
        viewport()->update();
    });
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
    if (!rowAnimation_ && ghosts_.empty() && openings_.empty()) return;
    int anchor = -1;
    qreal y = 0;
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
    if (anchor >= 0)
        verticalScrollBar()->setValue(
            static_cast<int>(std::lround(heights_.top(static_cast<std::size_t>(anchor)) - y)));
    viewport()->update();
}

bool WordTableView::isAnimatingRows() const {
    return rowAnimation_ && rowAnimation_->state() == QAbstractAnimation::Running;
}

void WordTableView::remapRemoved(int first, int last) {
    const int n = last - first + 1;
    auto map = [&](int& row) { row = afterRemoval(row, first, last); };
    // The current row, when it goes, passes to the row that takes its place.
    if (current_ >= first && current_ <= last)
        current_ = std::min(first, numberOfRows() - 1);
    else
        map(current_);
    map(pressRow_);
    if (pressRow_ < 0 && tracking_) tracking_ = swiping_ = pressOnDelete_ = false;
    if (swipeRow_ >= first && swipeRow_ <= last) {
        if (slide_) slide_->stop();
        swipeRow_ = -1;
        swipeOffset_ = 0;
    } else {
        map(swipeRow_);
    }
    map(menuRow_);
    for (int& row : entranceRows_) map(row);
    std::erase_if(openings_, [&](int row) { return row >= first && row <= last; });
    for (int& row : openings_) map(row);
    for (Ghost& ghost : ghosts_) {
        if (ghost.anchor > last)
            ghost.anchor -= n;
        else if (ghost.anchor > first)
            ghost.anchor = first;
    }
    if (changes_.empty()) return;
    Change& change = changes_.front();
    map(change.anchorRow);
    for (int& row : change.inSight) map(row);
    std::erase(change.inSight, -1);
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
    for (Ghost& ghost : ghosts_)
        if (ghost.anchor > first) ghost.anchor += n;
    if (changes_.empty()) return;
    Change& change = changes_.front();
    map(change.anchorRow);
    for (int& row : change.inSight) map(row);
    for (auto& run : change.inserted) {
        if (run.first >= first) run.first += n;
        if (run.second >= first) run.second += n;
    }
}

// ---- layout ----

qreal WordTableView::offsetBefore(int row) const {
    const qreal s = shrink();
    if (s <= 0) return 0;
    qreal offset = 0;
    for (const Ghost& ghost : ghosts_) {
        if (ghost.anchor >= row) break;
        offset += ghost.height * s;
    }
    for (int opening : openings_) {
        if (opening >= row) break;
        offset -= heights_.height(static_cast<std::size_t>(opening)) * s;
    }
    return offset;
}

qreal WordTableView::rowTop(int row) const {
    qreal top = static_cast<qreal>(heights_.top(static_cast<std::size_t>(row))) + offsetBefore(row);
    const qreal s = shrink();
    if (s > 0)
        for (const Ghost& ghost : ghosts_)
            if (ghost.anchor == row) top += ghost.height * s;
    return top;
}

qreal WordTableView::visualTotal() const {
    return static_cast<qreal>(heights_.total()) + offsetBefore(std::numeric_limits<int>::max());
}

// Walks from a row that surely starts above the visible area, so the cost is that of the rows
// in sight, whatever the list's length.
std::vector<WordTableView::Item> WordTableView::itemsInSight() const {
    std::vector<Item> items;
    const int n = std::min(numberOfRows(), static_cast<int>(heights_.size()));
    const qreal s = shrink();
    const qreal height = viewport()->height();
    const qreal scroll = verticalScrollBar()->value();
    qreal ghostTotal = 0;
    for (const Ghost& ghost : ghosts_) ghostTotal += ghost.height * s;
    int row = static_cast<int>(std::min<std::size_t>(
        heights_.rowAt(static_cast<std::int64_t>(std::floor(scroll - ghostTotal))), static_cast<std::size_t>(n)));
    qreal y = static_cast<qreal>(heights_.top(static_cast<std::size_t>(row))) + offsetBefore(row) - scroll;
    auto ghost =
        std::lower_bound(ghosts_.begin(), ghosts_.end(), row, [](const Ghost& g, int r) { return g.anchor < r; });
    auto opening = std::lower_bound(openings_.begin(), openings_.end(), row);
    for (;; ++row) {
        for (; ghost != ghosts_.end() && ghost->anchor == row && y < height; ++ghost) {
            const qreal shown = ghost->height * s;
            if (shown > 0 && y + shown > 0)
                items.push_back({-1, static_cast<int>(ghost - ghosts_.begin()), y, shown, ghost->height});
            y += shown;
        }
        if (row >= n || y >= height) break;
        const int full = heights_.height(static_cast<std::size_t>(row));
        qreal shown = full;
        if (opening != openings_.end() && *opening == row) {
            shown = full * progress_;
            ++opening;
        }
        if (shown > 0 && y + shown > 0) items.push_back({row, -1, y, shown, full});
        y += shown;
    }
    return items;
}

std::vector<int> WordTableView::visibleRows() const {
    std::vector<int> rows;
    for (const Item& item : itemsInSight())
        if (item.row >= 0) rows.push_back(item.row);
    return rows;
}

QRect WordTableView::rowRect(int row) const {
    if (row < 0 || row >= numberOfRows() || row >= static_cast<int>(heights_.size())) return {};
    const qreal y = rowTop(row) - verticalScrollBar()->value();
    const int full = heights_.height(static_cast<std::size_t>(row));
    const bool opening = std::binary_search(openings_.begin(), openings_.end(), row);
    const qreal shown = opening ? full * progress_ : full;
    const int top = static_cast<int>(std::lround(y));
    const int bottom = static_cast<int>(std::lround(y + shown));
    return {0, top + static_cast<int>(std::lround(rowTranslation(row))), viewport()->width(), bottom - top};
}

int WordTableView::rowAt(QPoint point) const {
    for (const Item& item : itemsInSight())
        if (item.row >= 0 && rowRect(item.row).contains(point)) return item.row;
    return -1;
}

void WordTableView::scrollToRow(int row) {
    if (row < 0 || row >= numberOfRows()) return;
    relayout();
    const qreal top = rowTop(row);
    const int h = heights_.height(static_cast<std::size_t>(row));
    // The banner covers the bottom inset: a row is in sight above it.
    const int usable = std::max(h, viewport()->height() - bottomInset_);
    QScrollBar* bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(static_cast<int>(std::floor(top)));
    else if (top + h > bar->value() + usable)
        bar->setValue(static_cast<int>(std::ceil(top + h - usable)));
}

// Rows in sight are measured from their texts; a change of height moves only the rows below.
bool WordTableView::measureInSight() {
    if (!model_) return false;
    bool changed = false;
    for (const Item& item : itemsInSight()) {
        if (item.row < 0) continue;
        const QModelIndex index = model_->index(item.row, 0);
        const QVariant name = index.data(Qt::DisplayRole);
        if (!name.isValid()) continue;  // not readable now: keep the height it has
        const int h = cell_->rowHeight(name.toString(), index.data(WordTableViewCell::MeaningRole).toString());
        if (h != heights_.height(static_cast<std::size_t>(item.row))) {
            heights_.set(static_cast<std::size_t>(item.row), h);
            changed = true;
        }
    }
    return changed;
}

void WordTableView::relayout() {
    if (relayingOut_) return;
    relayingOut_ = true;
    for (int i = 0; i < 4 && measureInSight(); ++i) {
    }
    updateScrollRange();
    measureInSight();  // rows the clamped position may have brought into sight
    relayingOut_ = false;
}

void WordTableView::updateScrollRange() {
    const int height = viewport()->height();
    const qreal total = visualTotal() + bottomInset_;
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, static_cast<int>(std::ceil(total)) - height));
    bar->setPageStep(height);
    bar->setSingleStep(estimatedHeight());
}

void WordTableView::setBottomInset(int inset) {
    bottomInset_ = inset;
    updateScrollRange();
}

void WordTableView::setBackgroundColor(const QColor& color) {
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Base, color);  // a scroll area's viewport fills with Base
    viewport()->setPalette(p);
    viewport()->setAutoFillBackground(true);
    setPalette(p);
}

void WordTableView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void WordTableView::scrollContentsBy(int, int) {
    relayout();
    viewport()->update();
}

// ---- the entrance ----

QParallelAnimationGroup* WordTableView::animateEntrance(qreal drop, int durationMs, int stepMs,
                                                        const QEasingCurve& curve) {
    if (entrance_) entrance_->stop();
    entranceRows_ = visibleRows();
    entranceDrops_.assign(entranceRows_.size(), drop);
    auto* group = new QParallelAnimationGroup(this);
    for (std::size_t i = 0; i < entranceRows_.size(); ++i) {
        auto* rise = new QVariantAnimation;
        rise->setStartValue(drop);
        rise->setEndValue(0.0);
        rise->setDuration(durationMs);
        rise->setEasingCurve(curve);
        connect(rise, &QVariantAnimation::valueChanged, this, [this, group, i](const QVariant& value) {
            if (entrance_ != group || i >= entranceDrops_.size()) return;
            entranceDrops_[i] = value.toReal();
            viewport()->update();
        });
        auto* sequence = new QSequentialAnimationGroup;
        sequence->addPause(stepMs * static_cast<int>(i));
        sequence->addAnimation(rise);
        group->addAnimation(sequence);
    }
    // At the end every row stands exactly in its place.
    connect(group, &QAbstractAnimation::finished, this, [this, group] {
        if (entrance_ != group) return;
        entranceRows_.clear();
        entranceDrops_.clear();
        viewport()->update();
    });
    entrance_ = group;
    group->start(QAbstractAnimation::DeleteWhenStopped);
    viewport()->update();
    return group;
}

qreal WordTableView::rowTranslation(int row) const {
    if (row < 0) return 0;
    for (std::size_t i = 0; i < entranceRows_.size(); ++i)
        if (entranceRows_[i] == row) return entranceDrops_[i];
    return 0;
}

// ---- painting ----

void WordTableView::paintEvent(QPaintEvent*) {
    if (!model_) return;
    QPainter painter(viewport());
    const int width = viewport()->width();
    const int last = numberOfRows() - 1;
    for (const Item& item : itemsInSight()) {
        const int top = static_cast<int>(std::lround(item.y));
        const int bottom = static_cast<int>(std::lround(item.y + item.shown));
        if (bottom <= top) continue;
        QString name, meaning;
        qreal swipe = 0;
        int dy = 0;
        if (item.ghost >= 0) {
            const Ghost& ghost = ghosts_[static_cast<std::size_t>(item.ghost)];
            name = ghost.name;
            meaning = ghost.meaning;
            swipe = ghost.swipe;
        } else {
            const QModelIndex index = model_->index(item.row, 0);
            name = index.data(Qt::DisplayRole).toString();
            meaning = index.data(WordTableViewCell::MeaningRole).toString();
            swipe = swipeOffset(item.row);
            dy = static_cast<int>(std::lround(rowTranslation(item.row)));
        }
        painter.save();
        // A row folding away or opening is cut off, not squeezed.
        painter.setClipRect(QRect(0, top + dy, width, bottom - top));
        const int shift = static_cast<int>(std::lround(swipe));
        const QRect content(shift, top + dy, width, item.full);
        if (item.row >= 0 && item.row == current_ && keyboardCurrent_ && hasFocus())
            painter.fillRect(content, QColor(255, 255, 255, 20));
        cell_->paintRow(&painter, content, name, meaning);
        if (shift < 0) {
            const QRect button(width + shift, top + dy, -shift, item.full);
            painter.fillRect(button, QColor(0xFF, 0x3B, 0x30));
            painter.setPen(Qt::white);
            painter.setFont(buttonFont_);
            painter.drawText(button, Qt::AlignCenter, "Delete");
        }
        if (item.row >= 0 && item.row != last) {
            // The platform's inset hairline between rows; none below the last.
            painter.setPen(QColor(255, 255, 255, 40));
            const int y = top + dy + item.full - 1;
            painter.drawLine(kSeparatorInset + shift, y, width, y);
        }
        painter.restore();
    }
}

// ---- the user ----

void WordTableView::setCurrentRow(int row) {
    current_ = row >= 0 && row < numberOfRows() ? row : -1;
    viewport()->update();
}

void WordTableView::moveCurrent(int row) {
    const int n = numberOfRows();
    if (n == 0) return;
    current_ = std::clamp(row, 0, n - 1);
    keyboardCurrent_ = true;
    scrollToRow(current_);
    viewport()->update();
}

void WordTableView::keyPressEvent(QKeyEvent* event) {
    const int n = numberOfRows();
    const auto inSight = visibleRows();
    const int from = current_ >= 0 ? current_ : (inSight.empty() ? 0 : inSight.front());
    auto page = [&](int direction) {
        const qreal step = std::max(estimatedHeight(), viewport()->height() - bottomInset_);
        const qreal top = static_cast<qreal>(heights_.top(static_cast<std::size_t>(from))) + direction * step;
        int target = static_cast<int>(heights_.rowAt(static_cast<std::int64_t>(std::max<qreal>(0, top))));
        if (target == from) target += direction;
        moveCurrent(target);
    };
    switch (event->key()) {
        case Qt::Key_Up:
            moveCurrent(current_ >= 0 ? current_ - 1 : from);
            return;
        case Qt::Key_Down:
            moveCurrent(current_ >= 0 ? current_ + 1 : from);
            return;
        case Qt::Key_Home:
            moveCurrent(0);
            return;
        case Qt::Key_End:
            moveCurrent(n - 1);
            return;
        case Qt::Key_PageUp:
            page(-1);
            return;
        case Qt::Key_PageDown:
            page(1);
            return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            if (current_ >= 0 && current_ < n) commit(current_);
            return;
        case Qt::Key_Escape:
            if (swipedRow() >= 0) {
                setShowingDeleteButton(swipeRow_, false);
                return;
            }
            break;
        default:
            break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void WordTableView::contextMenuEvent(QContextMenuEvent* event) {
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    const int row = byMouse ? rowAt(event->pos()) : current_;
    if (row < 0 || row >= numberOfRows()) {
        event->ignore();
        return;
    }
    const QPoint at = byMouse ? event->pos() : rowRect(row).center();
    current_ = row;
    menuRow_ = row;
    if (!menu_) {
        menu_ = new QMenu(this);
        menu_->setObjectName("rowMenu");
        QAction* remove = menu_->addAction("Delete");
        connect(remove, &QAction::triggered, this, [this] {
            if (menuRow_ >= 0 && menuRow_ < numberOfRows()) commit(menuRow_);
            menuRow_ = -1;
        });
    }
    menu_->popup(viewport()->mapToGlobal(at));
    viewport()->update();
    event->accept();
}

void WordTableView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void WordTableView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

bool WordTableView::viewportEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            auto* touch = static_cast<QTouchEvent*>(event);
            event->accept();
            if (touch->points().isEmpty()) return true;
            const QEventPoint& point = touch->points().first();
            if (event->type() == QEvent::TouchBegin)
                press(point.position(), true);
            else if (event->type() == QEvent::TouchEnd || point.state() == QEventPoint::Released)
                release(point.position());
            else
                move(point.position());
            return true;
        }
        case QEvent::TouchCancel:
            if (swiping_) setShowingDeleteButton(swipeRow_, swipeOffset_ < -kDeleteButtonWidth / 2.0);
            tracking_ = swiping_ = scrollingByTouch_ = pressOnDelete_ = false;
            return true;
        default:
            return QAbstractScrollArea::viewportEvent(event);
    }
}

// The mouse events go on to the screen as well: the side menu's drag there wants them too.
void WordTableView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->source() == Qt::MouseEventNotSynthesized) {
        setFocus(Qt::MouseFocusReason);
        press(event->position(), false);
    }
    event->ignore();
}

void WordTableView::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && !touch_) move(event->position());
    event->ignore();
}

void WordTableView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !touch_) release(event->position());
    event->ignore();
}

void WordTableView::press(QPointF point, bool touch) {
    tracking_ = true;
    touch_ = touch;
    swiping_ = scrollingByTouch_ = false;
    pressAt_ = point;
    pressScroll_ = verticalScrollBar()->value();
    pressRow_ = rowAt(point.toPoint());
    pressOnDelete_ = pressRow_ >= 0 && pressRow_ == swipeRow_ && inDeleteButton(pressRow_, point);
    // Pressing anywhere else puts an uncovered Delete away.
    if (swipedRow() >= 0 && pressRow_ != swipeRow_) setShowingDeleteButton(swipeRow_, false);
    if (pressRow_ >= 0) {
        current_ = pressRow_;
        keyboardCurrent_ = false;  // a click does not highlight a row
        viewport()->update();
    }
}

void WordTableView::move(QPointF point) {
    if (!tracking_) return;
    const QPointF moved = point - pressAt_;
    if (!swiping_ && !scrollingByTouch_) {
        if (std::hypot(moved.x(), moved.y()) < kSwipeSlop) return;
        pressOnDelete_ = false;
        if (std::abs(moved.x()) > std::abs(moved.y()) && pressRow_ >= 0) {
            // Only a drag more across than up or down belongs to the row.
            if (slide_) slide_->stop();
            if (swipeRow_ != pressRow_) {
                swipeRow_ = pressRow_;
                swipeOffset_ = 0;
            }
            swipeStart_ = swipeOffset_;
            swiping_ = true;
        } else if (touch_) {
            scrollingByTouch_ = true;  // a finger drags the list
        } else {
            tracking_ = false;
            return;
        }
    }
    if (swiping_) {
        // Past the button the row follows the pointer at a third of its pace.
        qreal offset = swipeStart_ + moved.x();
        if (offset < -kDeleteButtonWidth) offset = -kDeleteButtonWidth + (offset + kDeleteButtonWidth) / 3;
        setSwipe(offset);
    } else {
        verticalScrollBar()->setValue(pressScroll_ - static_cast<int>(std::lround(moved.y())));
    }
}

void WordTableView::release(QPointF point) {
    if (!tracking_) return;
    tracking_ = false;
    if (swiping_) {
        swiping_ = false;
        setShowingDeleteButton(swipeRow_, swipeOffset_ < -kDeleteButtonWidth / 2.0);
        return;
    }
    scrollingByTouch_ = false;
    const bool tapped = pressOnDelete_ && swipeRow_ >= 0 && inDeleteButton(swipeRow_, point);
    pressOnDelete_ = false;
    if (tapped) commit(swipeRow_);
}

bool WordTableView::inDeleteButton(int row, QPointF point) const {
    const qreal offset = swipeOffset(row);
    if (offset >= 0) return false;
    const QRect rect = rowRect(row);
    return rect.contains(point.toPoint()) && point.x() >= rect.width() + offset;
}

void WordTableView::setShowingDeleteButton(int row, bool showing, bool animated) {
    if (row < 0 || row >= numberOfRows()) return;
    if (row != swipeRow_) {
        if (!showing) return;
        if (slide_) slide_->stop();
        swipeRow_ = row;
        swipeOffset_ = 0;
    }
    const qreal to = showing ? -kDeleteButtonWidth : 0;
    if (animated && isVisible()) {
        animateSwipe(to);
    } else {
        if (slide_) slide_->stop();
        setSwipe(to);
    }
}

void WordTableView::animateSwipe(qreal to) {
    if (slide_) slide_->stop();
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(swipeOffset_);
    animation->setEndValue(to);
    animation->setDuration(kSlideMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setSwipe(v.toReal()); });
    slide_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void WordTableView::setSwipe(qreal offset) {
    swipeOffset_ = std::min<qreal>(0, offset);
    viewport()->update();
}

void WordTableView::commit(int row) {
    if (row < 0 || row >= numberOfRows()) return;
    if (row == swipeRow_) setShowingDeleteButton(row, false);
    emit deleteRequested(row);
}

}  // namespace tessary
