#pragma once

#include <QPointer>
#include <QScrollArea>

#include <functional>
#include <vector>

namespace tessary {

class WordTableViewCell;

// A one-section list of self-sizing WordTableViewCells, driven by a data source the way a
// platform table is: reloadData() asks for everything again; performBatchUpdates() deletes
// rows (indexes before the batch) and inserts rows (indexes after it), folding rows away and
// open with the table's automatic animation. Rows that are on their way out no longer count as
// rows. Hairlines separate the rows; none is drawn below the last one.
class WordTableView final : public QScrollArea {
    Q_OBJECT
public:
    struct DataSource {
        std::function<int()> numberOfRows;
        std::function<void(WordTableViewCell& cell, int row)> configureCell;
        // The user asked to delete the row (its Delete button or the Delete key).
        std::function<void(int row)> commitDelete;
    };
    static constexpr int kRowAnimationMs = 300;

    explicit WordTableView(QWidget* parent = nullptr);
    ~WordTableView() override;

    void setDataSource(DataSource dataSource) { dataSource_ = std::move(dataSource); }
    void setBottomInset(int inset);
    int bottomInset() const { return bottomInset_; }
    void setBackgroundColor(const QColor& color);

    void reloadData();
    void performBatchUpdates(std::vector<int> deletions, std::vector<int> insertions);

    int numberOfRows() const;
    WordTableViewCell* cellForRow(int row) const;
    int rowForCell(const WordTableViewCell* cell) const;  // -1 when it is not a row
    // The rows that lie, at least in part, in the visible part of the list, top to bottom.
    std::vector<WordTableViewCell*> visibleCells() const;
    // Moves a row's cell down from its place (the entrance animation), without moving the rest.
    void setTranslation(WordTableViewCell* cell, qreal dy);
    // True while rows are still folding away or open.
    bool isAnimatingRows() const { return runningRowAnimations_ > 0; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    struct Slot {
        QPointer<WordTableViewCell> cell;
        qreal factor = 1;  // share of the cell's height the row takes (rows folding away or open)
        qreal dy = 0;
        bool leaving = false;
        int top = 0;  // set by relayout()
    };
    WordTableViewCell* makeCell();
    void relayout();
    Slot* slotFor(const WordTableViewCell* cell);
    std::size_t slotIndexOfRow(int row) const;  // the slot of the row, or the end when past the rows
    void animateFactor(WordTableViewCell* cell, qreal from, qreal to, bool removeWhenDone);
    void commit(WordTableViewCell* cell);
    void hideDeleteButtons(const WordTableViewCell* except);
    void stepFocus(WordTableViewCell* from, int delta);

    DataSource dataSource_;
    QWidget* content_ = nullptr;
    std::vector<Slot> slots_;
    int bottomInset_ = 0;
    int runningRowAnimations_ = 0;
};

}  // namespace tessary
