/*
 * Lays out, scrolls and paints a long list of two-text rows from an item model, working only on
 * the part in sight. itemsInSight() combines the scroll position, the stored heights and any
 * running change into a list of items, and measuring, hit testing and painting start from that
 * list. While a change animates, removed rows linger as ghosts with their own texts, and inserted
 * rows, already counted in the heights, open up. Heights are estimates until a row comes into
 * sight, so relayout() runs after data, size and scroll changes.
 */
#include "Controllers/Remember/Views/WordTableView.h"

#include <QAbstractItemModel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QScrollBar>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/AppFonts.h"
#include "Controllers/Remember/Views/WordTableViewCell.h"
#include "Utilities/Extentions/DarkStyle.h"

namespace tessary {

namespace {

constexpr int kSeparatorInset = 15;

}  // namespace

WordTableView::WordTableView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    // This one cell measures and paints the rows in turn, so a row needs no widget of its own.
    cell_ = new WordTableViewCell(this);
    buttonFont_ = appFont("OpenSans-Regular", 15);
    verticalScrollBar()->setStyleSheet(darkStyle::scrollBar());
}

WordTableView::~WordTableView() {
    // Stopped while the members still exist: the entrance's callbacks write to entranceDrops_, and
    // its group is a child that the base class deletes only after those members are gone.
    if (entrance_) entrance_->stop();
    if (rowAnimation_) rowAnimation_->stop();
    if (slide_) slide_->stop();
}

// ---- the model; how its changes show is in WordTableViewChanges.cpp ----

void WordTableView::setModel(QAbstractItemModel* model) {
    // Without this, setting the same model again would connect it twice, and the end of a replaced
    // model would clear the new one.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    connectModel();
    modelReset();
}

void WordTableView::connectModel() {
    if (!model_) return;
    connect(model_, &QObject::destroyed, this, [this] {
        // By the time destroyed is emitted only the QObject part of the model is left, so the
        // pointer is cleared before modelReset() can ask for rows.
        model_ = nullptr;
        modelReset();
    });
    // Removal is followed in two steps because a leaving row's texts can be read from the model
    // only before it goes. Rows under a valid parent are ignored, as the list is flat.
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
        // New texts can change a row's height, so a repaint alone would not do.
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

// ---- layout ----

qreal WordTableView::offsetBefore(int row) const {
    // The shift that a running change gives to a row, compared with its settled place in heights_.
    // Ghosts push it down by what is left of them; openings pull it up by what they have yet to
    // show. At rest it is 0.
    const qreal s = shrink();
    if (s <= 0) return 0;
    qreal offset = 0;
    for (const Ghost& ghost : ghosts_) {
        // Stopping here relies on ghosts_ being sorted by anchor, and the next loop relies on
        // openings_ being in ascending order. A ghost anchored at the row itself is left out, for
        // the caller to add or walk.
        if (ghost.anchor >= row) break;
        offset += ghost.height * s;
    }
    for (int opening : openings_) {
        if (opening >= row) break;
        offset -= heights_.height(static_cast<std::size_t>(opening)) * s;
    }
    return offset;
}

// Adds the ghosts standing directly above the row, which offsetBefore() leaves out. With rows of
// 40, a ghost of 60 anchored at 2 and shrink() at 0.5, row 2 starts at 80 + 30 = 110, and row 3 at
// 120 + 30 = 150.
qreal WordTableView::rowTop(int row) const {
    qreal top = static_cast<qreal>(heights_.top(static_cast<std::size_t>(row))) + offsetBefore(row);
    const qreal s = shrink();
    if (s > 0)
        for (const Ghost& ghost : ghosts_)
            if (ghost.anchor == row) top += ghost.height * s;
    return top;
}

qreal WordTableView::visualTotal() const {
    // The largest int lies past every anchor, so ghosts below the last row count too.
    return static_cast<qreal>(heights_.total()) + offsetBefore(std::numeric_limits<int>::max());
}

// Walks from a row that surely starts above the visible area, so the cost is that of the rows
// in sight, whatever the list's length.
std::vector<WordTableView::Item> WordTableView::itemsInSight() const {
    std::vector<Item> items;
    // Takes the smaller count, so that neither the model nor heights_ is asked for a row it does
    // not have if the two differ.
    const int n = std::min(numberOfRows(), static_cast<int>(heights_.size()));
    const qreal s = shrink();
    const qreal height = viewport()->height();
    const qreal scroll = verticalScrollBar()->value();
    // Ghosts can push a row down by at most this sum. Looking that much higher up gives a first
    // row whose top is at or above the view's top edge.
    qreal ghostTotal = 0;
    for (const Ghost& ghost : ghosts_) ghostTotal += ghost.height * s;
    int row = static_cast<int>(std::min<std::size_t>(
        heights_.rowAt(static_cast<std::int64_t>(std::floor(scroll - ghostTotal))), static_cast<std::size_t>(n)));
    qreal y = static_cast<qreal>(heights_.top(static_cast<std::size_t>(row))) + offsetBefore(row) - scroll;
    // Ghosts anchored above the first row are skipped here because offsetBefore() has already put
    // their height into y.
    auto ghost =
        std::lower_bound(ghosts_.begin(), ghosts_.end(), row, [](const Ghost& g, int r) { return g.anchor < r; });
    auto opening = std::lower_bound(openings_.begin(), openings_.end(), row);
    for (;; ++row) {
        // Ghosts come before the row they are anchored to. This runs ahead of the end check below,
        // so ghosts anchored at n, after the last row, are still listed.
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
            // An opening row takes up only part of its height, while the item keeps the full
            // height so that the content can be drawn unsqueezed.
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
    // Both edges are rounded, not the height, so neighbours meet exactly: a row from 10.4 to 30.8
    // covers 10 to 31, and the next starts at 31. Painting rounds the same way.
    const int top = static_cast<int>(std::lround(y));
    const int bottom = static_cast<int>(std::lround(y + shown));
    return {0, top + static_cast<int>(std::lround(rowTranslation(row))), viewport()->width(), bottom - top};
}

int WordTableView::rowAt(QPoint point) const {
    // rowRect() includes the entrance shift, so a hit follows the row as drawn. A ghost cannot be
    // hit; a point on one gives -1.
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
    // Scrolls no further than needed. In a view of 400 with an inset of 50, usable is 350; a row
    // of 60 at 500 with the bar at 100 ends past 450, so the bar goes to 210. For a row taller
    // than the free space, usable is the row's own height, which brings its top to the view's top.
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
    // Setting the range can clamp the scroll position, which comes back here through
    // scrollContentsBy(); the flag stops that recursion.
    if (relayingOut_) return;
    relayingOut_ = true;
    // Rows that turn out shorter than estimated let further, unmeasured rows into sight, hence
    // another pass. It ends once no height changes, or after four passes.
    for (int i = 0; i < 4 && measureInSight(); ++i) {
    }
    updateScrollRange();
    measureInSight();  // rows the clamped position may have brought into sight
    relayingOut_ = false;
}

void WordTableView::updateScrollRange() {
    const int height = viewport()->height();
    // The inset lengthens the scroll range so that the last row can be moved clear of what covers
    // the bottom. A total of 1000 with an inset of 50 in a view of 400 gives a range of 0 to 650.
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
    // Rows scrolled into sight may still carry estimates, so they are measured before the repaint.
    relayout();
    viewport()->update();
}

// ---- the entrance ----

QParallelAnimationGroup* WordTableView::animateEntrance(qreal drop, int durationMs, int stepMs,
                                                        const QEasingCurve& curve) {
    if (entrance_) entrance_->stop();
    entranceRows_ = visibleRows();
    // Rows start at the full drop, so those still waiting for their turn are already displaced.
    entranceDrops_.assign(entranceRows_.size(), drop);
    auto* group = new QParallelAnimationGroup(this);
    for (std::size_t i = 0; i < entranceRows_.size(); ++i) {
        auto* rise = new QVariantAnimation;
        rise->setStartValue(drop);
        rise->setEndValue(0.0);
        rise->setDuration(durationMs);
        rise->setEasingCurve(curve);
        connect(rise, &QVariantAnimation::valueChanged, this, [this, group, i](const QVariant& value) {
            // Values from a group that has been replaced, or that arrive after the drops were
            // cleared, are ignored.
            if (entrance_ != group || i >= entranceDrops_.size()) return;
            entranceDrops_[i] = value.toReal();
            viewport()->update();
        });
        auto* sequence = new QSequentialAnimationGroup;
        // Staggers the rows: with a step of 50 and a duration of 1500, the fifth row waits 200 ms
        // and settles at 1700 ms.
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
    // The group deletes itself when it stops, so the returned pointer must not be kept beyond
    // that.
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
        // The content rectangle keeps the full height, and the clip above hides the part not yet
        // open or already folded.
        const QRect content(shift, top + dy, width, item.full);
        if (item.row >= 0 && item.row == current_ && keyboardCurrent_ && hasFocus())
            painter.fillRect(content, QColor(255, 255, 255, 20));
        cell_->paintRow(&painter, content, name, meaning);
        if (shift < 0) {
            // The button fills the strip uncovered by the swipe: at a width of 320 and a shift of
            // -80 it spans 240 to 320.
            const QRect button(width + shift, top + dy, -shift, item.full);
            painter.fillRect(button, QColor(0xFF, 0x3B, 0x30));
            painter.setPen(Qt::white);
            painter.setFont(buttonFont_);
            painter.drawText(button, Qt::AlignCenter, tr("Delete"));
        }
        if (item.row >= 0 && item.row != last) {
            // The platform's inset hairline between rows; none below the last.
            painter.setPen(QColor(255, 255, 255, 40));
            // The line sits on the last pixel row of the full height, so the clip hides it until
            // an opening row is fully open.
            const int y = top + dy + item.full - 1;
            painter.drawLine(kSeparatorInset + shift, y, width, y);
        }
        painter.restore();
    }
}

}  // namespace tessary
