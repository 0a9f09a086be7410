#include "WordTableView.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "WordTableViewCell.h"

namespace tessary {

WordTableView::WordTableView(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    content_ = new QWidget;
    content_->setObjectName("tableContent");
    setWidget(content_);
}

WordTableView::~WordTableView() = default;

void WordTableView::setBottomInset(int inset) {
    bottomInset_ = inset;
    relayout();
}

void WordTableView::setBackgroundColor(const QColor& color) {
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Window, color);
    viewport()->setPalette(p);
    viewport()->setAutoFillBackground(true);
    content_->setAutoFillBackground(false);
    setPalette(p);
}

WordTableViewCell* WordTableView::makeCell() {
    auto* cell = new WordTableViewCell(content_);
    connect(cell, &WordTableViewCell::deleteRequested, this, [this, cell] { commit(cell); });
    connect(cell, &WordTableViewCell::swipeBegan, this, [this, cell] { hideDeleteButtons(cell); });
    connect(cell, &WordTableViewCell::pressed, this, [this, cell] { hideDeleteButtons(cell); });
    connect(cell, &WordTableViewCell::focusStep, this, [this, cell](int delta) { stepFocus(cell, delta); });
    cell->show();
    return cell;
}

void WordTableView::reloadData() {
    // Rows still folding away are gone for good; the rest are filled again in place, so a reload
    // keeps whatever translation a row has.
    for (auto& slot : slots_)
        if (slot.leaving && slot.cell) delete slot.cell.data();
    std::erase_if(slots_, [](const Slot& s) { return s.leaving || !s.cell; });
    for (auto& slot : slots_) slot.factor = 1;

    const int rows = dataSource_.numberOfRows ? std::max(0, dataSource_.numberOfRows()) : 0;
    while (static_cast<int>(slots_.size()) > rows) {
        delete slots_.back().cell.data();
        slots_.pop_back();
    }
    while (static_cast<int>(slots_.size()) < rows) slots_.push_back(Slot{.cell = makeCell()});
    for (int row = 0; row < rows; ++row)
        if (dataSource_.configureCell) dataSource_.configureCell(*slots_[row].cell, row);
    relayout();
}

void WordTableView::performBatchUpdates(std::vector<int> deletions, std::vector<int> insertions) {
    // Deletions name rows as they were before the batch, insertions as they are after it.
    std::sort(deletions.begin(), deletions.end(), std::greater<>());
    deletions.erase(std::unique(deletions.begin(), deletions.end()), deletions.end());
    for (int row : deletions) {
        const auto index = slotIndexOfRow(row);
        if (row < 0 || index >= slots_.size()) continue;
        Slot& slot = slots_[index];
        slot.leaving = true;
        slot.cell->setFocusPolicy(Qt::NoFocus);
        slot.cell->setAttribute(Qt::WA_TransparentForMouseEvents);
        animateFactor(slot.cell, slot.factor, 0, true);
    }
    std::sort(insertions.begin(), insertions.end());
    insertions.erase(std::unique(insertions.begin(), insertions.end()), insertions.end());
    for (int row : insertions) {
        if (row < 0) continue;
        const auto index = slotIndexOfRow(row);
        auto* cell = makeCell();
        slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(index), Slot{.cell = cell, .factor = 0});
        if (dataSource_.configureCell) dataSource_.configureCell(*cell, rowForCell(cell));
        animateFactor(cell, 0, 1, false);
    }
    relayout();
}

int WordTableView::numberOfRows() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.leaving; }));
}

std::size_t WordTableView::slotIndexOfRow(int row) const {
    int live = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].leaving) continue;
        if (live++ == row) return i;
    }
    return slots_.size();
}

WordTableViewCell* WordTableView::cellForRow(int row) const {
    const auto index = slotIndexOfRow(row);
    return row >= 0 && index < slots_.size() ? slots_[index].cell.data() : nullptr;
}

int WordTableView::rowForCell(const WordTableViewCell* cell) const {
    int live = 0;
    for (const auto& slot : slots_) {
        if (slot.leaving) {
            if (slot.cell == cell) return -1;
            continue;
        }
        if (slot.cell == cell) return live;
        ++live;
    }
    return -1;
}

WordTableView::Slot* WordTableView::slotFor(const WordTableViewCell* cell) {
    for (auto& slot : slots_)
        if (slot.cell == cell) return &slot;
    return nullptr;
}

std::vector<WordTableViewCell*> WordTableView::visibleCells() const {
    std::vector<WordTableViewCell*> cells;
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    for (const auto& slot : slots_) {
        if (slot.leaving || !slot.cell) continue;
        const int h = slot.cell->preferredHeight();
        if (slot.top < bottom && slot.top + h > top) cells.push_back(slot.cell);
    }
    return cells;
}

void WordTableView::setTranslation(WordTableViewCell* cell, qreal dy) {
    if (auto* slot = slotFor(cell)) {
        slot->dy = dy;
        if (slot->cell) slot->cell->move(0, slot->top + qRound(dy));
    }
}

void WordTableView::animateFactor(WordTableViewCell* cell, qreal from, qreal to, bool removeWhenDone) {
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(kRowAnimationMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    QPointer<WordTableViewCell> weakCell(cell);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, weakCell](const QVariant& v) {
        if (!weakCell) return;
        if (auto* slot = slotFor(weakCell)) {
            slot->factor = v.toReal();
            relayout();
        }
    });
    connect(animation, &QAbstractAnimation::finished, this, [this, weakCell, removeWhenDone] {
        --runningRowAnimations_;
        if (!weakCell) return;
        if (removeWhenDone) {
            std::erase_if(slots_, [&](const Slot& s) { return s.cell == weakCell; });
            weakCell->deleteLater();
        }
        relayout();
    });
    ++runningRowAnimations_;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void WordTableView::relayout() {
    const int width = viewport()->width();
    int lastLive = -1;
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i)
        if (!slots_[i].leaving) lastLive = i;
    int y = 0;
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        Slot& slot = slots_[i];
        if (!slot.cell) continue;
        const int full = slot.cell->preferredHeight();
        const int shown = slot.factor >= 1 ? full : static_cast<int>(std::ceil(full * slot.factor));
        slot.top = y;
        slot.cell->setGeometry(0, y + qRound(slot.dy), width, shown);
        slot.cell->setSeparatorVisible(!slot.leaving && i != lastLive);
        y += shown;
    }
    // At least as tall as the visible area, so rows rising from below are not cut off early.
    content_->resize(width, std::max(y + bottomInset_, viewport()->height()));
}

void WordTableView::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    relayout();
}

bool WordTableView::viewportEvent(QEvent* event) {
    const bool handled = QScrollArea::viewportEvent(event);
    // The scroll bar coming or going changes the viewport's width alone.
    if (event->type() == QEvent::Resize) relayout();
    return handled;
}

void WordTableView::commit(WordTableViewCell* cell) {
    const int row = rowForCell(cell);
    if (row < 0) return;
    cell->setShowingDeleteButton(false);
    if (dataSource_.commitDelete) dataSource_.commitDelete(row);
}

void WordTableView::hideDeleteButtons(const WordTableViewCell* except) {
    for (auto& slot : slots_)
        if (slot.cell && slot.cell != except && slot.cell->swipeOffset() < 0) slot.cell->setShowingDeleteButton(false);
}

void WordTableView::stepFocus(WordTableViewCell* from, int delta) {
    const int row = rowForCell(from);
    if (row < 0) return;
    if (auto* next = cellForRow(row + delta)) {
        next->setFocus(Qt::OtherFocusReason);
        ensureWidgetVisible(next, 0, 0);
    }
}

}  // namespace tessary
