/*
 * Turns keys, mouse, touch and context menu events into a current row, a scroll position, a swipe
 * offset or a request to delete. Mouse and touch both feed press(), move() and release(), in that
 * order, and these share one gesture state. The first movement past the slop settles the gesture
 * as a swipe or a scroll, or drops it, and that choice holds until the next press. The swipe
 * offset belongs to one row at a time, and commit() is where the delete paths meet.
 */
#include "Controllers/Remember/Views/WordTableView.h"

#include <QAbstractItemModel>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QTouchEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "Controllers/Remember/Views/WordTableViewCell.h"
#include "Utilities/Extentions/DarkStyle.h"

// What the user does to the table: keys move and delete the current row, a drag to the left
// uncovers a row's Delete button, a right click opens its menu.

namespace tessary {

// A row outside the list clears the current row. Unlike moveCurrent(), this neither scrolls nor
// marks the row as reached from the keyboard.
void WordTableView::setCurrentRow(int row) {
    current_ = row >= 0 && row < numberOfRows() ? row : -1;
    viewport()->update();
}

void WordTableView::moveCurrent(int row) {
    const int n = numberOfRows();
    // An empty list has no valid range to clamp to: the upper bound would be -1, below the lower
    // one.
    if (n == 0) return;
    // Callers may pass a row one past either end; Up on row 0 stays on row 0.
    current_ = std::clamp(row, 0, n - 1);
    keyboardCurrent_ = true;
    scrollToRow(current_);
    viewport()->update();
}

void WordTableView::keyPressEvent(QKeyEvent* event) {
    const int n = numberOfRows();
    const auto inSight = visibleRows();
    // Without a current row, the keys start from the top row in sight, so the first Up or Down
    // lands on that row instead of stepping past it.
    const int from = current_ >= 0 ? current_ : (inSight.empty() ? 0 : inSight.front());
    auto page = [&](int direction) {
        // A page is the height left above the bottom inset, but at least one estimated row. With a
        // viewport of 500 and an inset of 100, Page Down from a row whose top is 600 goes to the
        // row at 1000.
        const qreal step = std::max(estimatedHeight(), viewport()->height() - bottomInset_);
        const qreal top = static_cast<qreal>(heights_.top(static_cast<std::size_t>(from))) + direction * step;
        int target = static_cast<int>(heights_.rowAt(static_cast<std::int64_t>(std::max<qreal>(0, top))));
        // A row taller than the page, or a top held at 0, can give the same row again; stepping by
        // one keeps the key moving. moveCurrent() clamps a step off either end.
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
            // Escape is used up only while a Delete button is uncovered; otherwise it goes on to
            // the base class.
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
    // A menu asked for from the keyboard has no useful pointer position, so it takes the current
    // row and opens at that row's centre.
    const int row = byMouse ? rowAt(event->pos()) : current_;
    if (row < 0 || row >= numberOfRows()) {
        event->ignore();
        return;
    }
    const QPoint at = byMouse ? event->pos() : rowRect(row).center();
    current_ = row;
    menuRow_ = row;
    // The menu is built once and reused, so its action reads menuRow_ when triggered rather than
    // capturing a row. The range is checked again there because the list may have become shorter
    // while the menu was open.
    if (!menu_) {
        menu_ = new QMenu(this);
        menu_->setObjectName("rowMenu");
        menu_->setStyleSheet(darkStyle::menu());
        QAction* remove = menu_->addAction(tr("Delete"));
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
            // Qt sends the updates and the end of a touch only to a widget that accepted its
            // beginning.
            event->accept();
            if (touch->points().isEmpty()) return true;
            // Only the first listed point steers the gesture. Its release ends the gesture even
            // when the event is an update because other fingers are still down.
            const QEventPoint& point = touch->points().first();
            if (event->type() == QEvent::TouchBegin)
                press(point.position(), true);
            else if (event->type() == QEvent::TouchEnd || point.state() == QEventPoint::Released)
                release(point.position());
            else
                move(point.position());
            return true;
        }
        case QEvent::ToolTip:
            showMeaningTip(static_cast<QHelpEvent*>(event));
            return true;
        case QEvent::TouchCancel:
            // A cancelled swipe settles by the same halfway rule as release(), but a cancelled tap
            // never deletes.
            if (swiping_) setShowingDeleteButton(swipeRow_, swipeOffset_ < -kDeleteButtonWidth / 2.0);
            tracking_ = swiping_ = scrollingByTouch_ = pressOnDelete_ = false;
            return true;
        default:
            return QAbstractScrollArea::viewportEvent(event);
    }
}

// A row whose meaning is cut short shows the whole of it in a tooltip.
void WordTableView::showMeaningTip(QHelpEvent* event) {
    const int row = model_ ? rowAt(event->pos()) : -1;
    if (row >= 0) {
        const QString meaning = model_->index(row, 0).data(WordTableViewCell::MeaningRole).toString();
        // The drawn text differs from the meaning only when it was elided. Passing the row's
        // rectangle makes Qt hide the tip once the pointer leaves the row.
        if (cell_->shownMeaning(meaning, viewport()->width()) != meaning) {
            QToolTip::showText(event->globalPos(), meaning, viewport(), rowRect(row));
            return;
        }
    }
    QToolTip::hideText();
    event->ignore();
}

// The mouse events go on to the screen as well: the side menu's drag there wants them too.
void WordTableView::mousePressEvent(QMouseEvent* event) {
    // Mouse events synthesized from touch are left out, as the touch events already drive press().
    if (event->button() == Qt::LeftButton && event->source() == Qt::MouseEventNotSynthesized) {
        setFocus(Qt::MouseFocusReason);
        press(event->position(), false);
    }
    event->ignore();
}

void WordTableView::mouseMoveEvent(QMouseEvent* event) {
    // After a touch press touch_ stays set, which keeps mouse moves out of that gesture until a
    // real mouse press clears it.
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
    // Pressing the button only arms the delete; release() must also land in the button to carry it
    // out.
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
        // The distance is measured straight from the press: 5 across and 4 down is about 6.4,
        // still a click, while 8 across and 3 down is about 8.5, a drag. A drag can no longer tap
        // Delete.
        if (std::hypot(moved.x(), moved.y()) < kSwipeSlop) return;
        pressOnDelete_ = false;
        if (std::abs(moved.x()) > std::abs(moved.y()) && pressRow_ >= 0) {
            // Only a drag more across than up or down belongs to the row.
            if (slide_) slide_->stop();
            // Another row's offset must not carry over to this one, so the swipe starts from 0.
            if (swipeRow_ != pressRow_) {
                swipeRow_ = pressRow_;
                swipeOffset_ = 0;
            }
            // Starting from the present offset keeps a row caught in mid-slide from jumping.
            swipeStart_ = swipeOffset_;
            swiping_ = true;
        } else if (touch_) {
            scrollingByTouch_ = true;  // a finger drags the list
        } else {
            // An up or down mouse drag is dropped, so the later release does nothing here.
            tracking_ = false;
            return;
        }
    }
    if (swiping_) {
        // Past the button the row follows the pointer at a third of its pace.
        qreal offset = swipeStart_ + moved.x();
        // A raw offset of -110 is 30 past the button and becomes -80 - 30 / 3 = -90.
        if (offset < -kDeleteButtonWidth) offset = -kDeleteButtonWidth + (offset + kDeleteButtonWidth) / 3;
        setSwipe(offset);
    } else {
        // Counted from the scroll position at the press, so rounding does not add up. A finger
        // moved up by 30 scrolls the list down by 30.
        verticalScrollBar()->setValue(pressScroll_ - static_cast<int>(std::lround(moved.y())));
    }
}

void WordTableView::release(QPointF point) {
    if (!tracking_) return;
    tracking_ = false;
    if (swiping_) {
        swiping_ = false;
        // The comparison is strict: at -40 the row slides back, at -41 the button stays uncovered.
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
    // The button fills the strip the row has left free: at width 400 and offset -80 it starts at x
    // = 320.
    return rect.contains(point.toPoint()) && point.x() >= rect.width() + offset;
}

// Hiding the button of a row that does not hold the swipe does nothing. Showing it on a new row
// drops the previous row's offset at once, without a slide.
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
    // Two running slides would both write swipeOffset_, so the old one stops first. The new one
    // starts from the offset reached so far.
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
    // Offsets above 0 are cut off, so a row cannot be dragged to the right of its place.
    swipeOffset_ = std::min<qreal>(0, offset);
    viewport()->update();
}

void WordTableView::commit(int row) {
    if (row < 0 || row >= numberOfRows()) return;
    // The button is put away before the signal, while the row number still names the same row; a
    // listener may change the list at once.
    if (row == swipeRow_) setShowingDeleteButton(row, false);
    emit deleteRequested(row);
}

}  // namespace tessary
