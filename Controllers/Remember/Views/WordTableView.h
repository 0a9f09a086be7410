#pragma once

#include <QAbstractScrollArea>
#include <QEasingCurve>
#include <QFont>
#include <QMenu>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QVariantAnimation>

#include <functional>
#include <vector>

#include "Controllers/Remember/Views/RowHeights.h"

class QAbstractItemModel;
class QHelpEvent;

namespace tessary {

class WordTableViewCell;

// A one-section list over a list model that paints only the rows in sight, whatever the
// list's length. Rows are as tall as their texts (WordTableViewCell measures and paints
// them); rows not yet seen count at an estimate until they come into sight.
//
// Model changes made inside performBatchUpdates() show with one animation: rows in sight fold
// away or open, rows out of sight change at once, and the rows in sight hold their place on
// screen. Changes outside a batch show at once (WordTableViewChanges.cpp).
//
// Dragging a row to the left uncovers a red "Delete" button on its right; releasing past half
// the button's width leaves it uncovered, otherwise the row slides back. A click (or a tap) on
// the button, the Delete key on the current row and "Delete" in a row's context menu all ask
// for the row's delete through deleteRequested(); the view never removes a row itself
// (WordTableViewInput.cpp).
class WordTableView final : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kRowAnimationMs = 300;
    static constexpr int kDeleteButtonWidth = 80;
    static constexpr int kSlideMs = 250;
    static constexpr int kSwipeSlop = 8;  // points a press moves before it is a drag

    explicit WordTableView(QWidget* parent = nullptr);
    ~WordTableView() override;

    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const { return model_; }
    const WordTableViewCell& cell() const { return *cell_; }

    void setBottomInset(int inset);
    int bottomInset() const { return bottomInset_; }
    void setBackgroundColor(const QColor& color);

    void performBatchUpdates(const std::function<void()>& updates);
    // True while rows fold away or open.
    bool isAnimatingRows() const;

    int numberOfRows() const;
    // The rows that lie, at least in part, in the visible area, top to bottom.
    std::vector<int> visibleRows() const;
    // The row's place in the viewport as drawn now (entrance translation included), as tall
    // as it shows; a null rect for no such row.
    QRect rowRect(int row) const;
    // The row drawn at a point of the viewport, or -1.
    int rowAt(QPoint point) const;
    // Scrolls as little as needed to show the whole row.
    void scrollToRow(int row);

    // The rows in sight start `drop` points below their place and rise with `curve` over
    // `durationMs`, each `stepMs` after the one above. Runs until done; a new one replaces it.
    QParallelAnimationGroup* animateEntrance(qreal drop, int durationMs, int stepMs, const QEasingCurve& curve);
    QParallelAnimationGroup* entranceAnimation() const { return entrance_; }
    qreal rowTranslation(int row) const;

    // The row the keyboard moves and deletes; -1 for none.
    int currentRow() const { return current_; }
    void setCurrentRow(int row);

    qreal swipeOffset(int row) const { return row >= 0 && row == swipeRow_ ? swipeOffset_ : 0; }
    void setShowingDeleteButton(int row, bool showing, bool animated = true);
    // The row whose Delete button is (at least partly) uncovered, or -1.
    int swipedRow() const { return swipeOffset_ < 0 ? swipeRow_ : -1; }
    // The context menu of the row last right-clicked, while it is open.
    QMenu* rowMenu() const { return menu_; }

signals:
    void deleteRequested(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // A row deleted in sight, folding away in front of the row now at `anchor`.
    struct Ghost {
        int anchor = 0;
        int height = 0;
        QString name;
        QString meaning;
        qreal swipe = 0;
    };
    // Something drawn in sight: a row, or a ghost.
    struct Item {
        int row = -1;
        int ghost = -1;
        qreal y = 0;      // top in the viewport, before any entrance translation
        qreal shown = 0;  // the height it takes now
        int full = 0;     // the height of its content
    };
    // The state of a change of rows (a batch, or a single change from outside one).
    struct Change {
        bool animated = false;
        bool reset = false;
        std::vector<int> inSight;                   // rows in sight when it began
        int anchorRow = -1;                         // the top row in sight, while it stands
        int anchorGhost = -1;                       // or the ghost it became
        qreal anchorOffset = 0;                     // its top, less the scroll position, when it began
        bool atTop = false;                         // the list was scrolled to its top
        std::vector<std::pair<int, int>> inserted;  // runs [first, last] of rows that arrived
    };

    void connectModel();
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    void rowsInserted(int first, int last);
    void modelReset();
    void beginChange(bool animated);
    void endChange();
    void finishRowAnimation();
    void remapRemoved(int first, int last);
    void remapInserted(int first, int last);
    bool wasInserted(int row, const Change& change) const;

    std::vector<Item> itemsInSight() const;
    qreal shrink() const { return 1 - progress_; }
    // What animations add to the tops of rows and ghosts placed before `row`.
    qreal offsetBefore(int row) const;
    qreal rowTop(int row) const;  // in the list, as drawn now
    qreal visualTotal() const;
    void relayout();
    bool measureInSight();
    void updateScrollRange();
    int estimatedHeight() const;

    void press(QPointF point, bool touch);
    void move(QPointF point);
    void release(QPointF point);
    bool inDeleteButton(int row, QPointF point) const;
    void animateSwipe(qreal to);
    void setSwipe(qreal offset);
    void commit(int row);
    void moveCurrent(int row);
    void showMeaningTip(QHelpEvent* event);

    QAbstractItemModel* model_ = nullptr;
    WordTableViewCell* cell_ = nullptr;
    QFont buttonFont_;
    RowHeights heights_;
    int bottomInset_ = 0;
    bool relayingOut_ = false;

    // Rows folding and opening, all on one animation.
    std::vector<Ghost> ghosts_;  // by anchor
    std::vector<int> openings_;  // ascending
    qreal progress_ = 1;
    QPointer<QVariantAnimation> rowAnimation_;
    std::vector<Change> changes_;  // nested changes; the outermost decides

    QPointer<QParallelAnimationGroup> entrance_;
    std::vector<int> entranceRows_;
    std::vector<qreal> entranceDrops_;

    int current_ = -1;
    bool keyboardCurrent_ = false;  // only a row reached from the keyboard shows where it is

    int swipeRow_ = -1;
    qreal swipeOffset_ = 0;
    qreal swipeStart_ = 0;
    QPointer<QVariantAnimation> slide_;

    bool tracking_ = false;
    bool touch_ = false;
    bool swiping_ = false;
    bool scrollingByTouch_ = false;
    bool pressOnDelete_ = false;
    int pressRow_ = -1;
    QPointF pressAt_;
    int pressScroll_ = 0;

    QPointer<QMenu> menu_;
    int menuRow_ = -1;
};

}  // namespace tessary
