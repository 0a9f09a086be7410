#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/ui/AlertController.h"
#include "tests/remember/RememberFixture.h"

namespace tessary::testing {
namespace {

// Thousands of saved words on the real store, driven by the user's own events.
class RememberScaleTest : public RememberFixture {
protected:
    static constexpr int kWords = 3000;

    void SetUp() override {
        RememberFixture::SetUp();
        seedMany(kWords);
    }
    // The rows in sight show, row for row, what the store holds at those places.
    void expectRowsInSightMatchTheStore() {
        const auto rows = table()->visibleRows();
        ASSERT_FALSE(rows.empty());
        ASSERT_EQ(table()->numberOfRows(), static_cast<int>(player->all().count()));
        for (int row : rows) {
            const Word stored = player->all().at(static_cast<std::size_t>(row));
            EXPECT_EQ(shownName(row), WordTableViewCell::configure(&stored, "US").name) << row;
            EXPECT_EQ(table()->model()->index(row, 0).data(WordTableViewCell::MeaningRole).toString(),
                      WordTableViewCell::configure(&stored, "US").meaning)
                << row;
        }
    }
    int firstInSight() { return table()->visibleRows().front(); }
    int lastInSight() { return table()->visibleRows().back(); }
    void wheel(int notches) {
        const QPoint at = viewport()->rect().center();
        QWheelEvent event(at, viewport()->mapToGlobal(at), {}, QPoint(0, -120 * notches), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport(), &event);
    }
};

TEST_F(RememberScaleTest, EveryPartOfALongListShowsWhatTheStoreHolds) {
    make();
    waitOutEntrance();
    EXPECT_EQ(firstInSight(), 0);
    EXPECT_LT(lastInSight(), 20);
    expectRowsInSightMatchTheStore();
    EXPECT_EQ(names(), storedNames());

    // The wheel, the scroll bar and the keyboard all move through the list.
    wheel(2);
    EXPECT_GT(firstInSight(), 0);
    expectRowsInSightMatchTheStore();
    QScrollBar* bar = table()->verticalScrollBar();
    // A finger dragging up moves the list with it, and swipes no row.
    const int dragged = bar->value();
    QPointingDevice* finger = QTest::createTouchDevice();
    const QPoint start = rowPoint(firstInSight() + 5);
    QTest::touchEvent(window.get(), finger).press(1, start);
    for (int i = 1; i <= 10; ++i) QTest::touchEvent(window.get(), finger).move(1, start - QPoint(0, 20 * i));
    QTest::touchEvent(window.get(), finger).release(1, start - QPoint(0, 200));
    EXPECT_EQ(bar->value(), dragged + 200);
    EXPECT_EQ(table()->swipedRow(), -1);
    expectRowsInSightMatchTheStore();
    const int before = bar->value();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));  // the groove: a page
    EXPECT_GT(bar->value(), before);
    expectRowsInSightMatchTheStore();

    QTest::mouseClick(handle(), Qt::LeftButton, {}, rowPoint(firstInSight() + 1));
    QTest::keyClick(handle(), Qt::Key_End);
    EXPECT_EQ(table()->currentRow(), kWords - 1);
    EXPECT_EQ(lastInSight(), kWords - 1);
    expectRowsInSightMatchTheStore();
    // The last row stands clear of the banner.
    EXPECT_LE(table()->rowRect(kWords - 1).bottom(), viewport()->height() - table()->bottomInset());
    // A page is about as many rows as are in sight above the banner.
    const int page = static_cast<int>(table()->visibleRows().size());
    QTest::keyClick(handle(), Qt::Key_PageUp);
    EXPECT_LE(table()->currentRow(), kWords - 1 - page / 2);
    EXPECT_GE(table()->currentRow(), kWords - 1 - page);
    QTest::keyClick(handle(), Qt::Key_PageUp);
    EXPECT_LE(table()->currentRow(), kWords - 1 - page);
    EXPECT_GE(table()->rowRect(table()->currentRow()).top(), 0) << "in sight";
    QTest::keyClick(handle(), Qt::Key_PageDown);
    QTest::keyClick(handle(), Qt::Key_PageDown);
    QTest::keyClick(handle(), Qt::Key_PageDown);
    EXPECT_EQ(table()->currentRow(), kWords - 1);

    // A swipe-delete near the end removes exactly that word, and the rows around it follow.
    const int target = lastInSight() - 2;
    const Word doomed = player->all().at(static_cast<std::size_t>(target));
    dragRow(target, 120);
    ASSERT_TRUE(QTest::qWaitFor([&] { return table()->swipedRow() == target; }, 1000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return table()->swipeOffset(target) == -WordTableView::kDeleteButtonWidth; }, 1000));
    QTest::mouseClick(handle(), Qt::LeftButton, {}, deleteButtonPoint(target));
    deliver();
    waitOutRowAnimations();
    ASSERT_EQ(player->all().count(), static_cast<std::size_t>(kWords - 1));
    for (std::size_t i = 0; i < player->all().count(); i += 97) {
        const Word kept = player->all().at(i);
        EXPECT_NE(kept.id(), doomed.id());
    }
    EXPECT_NE(shownName(target), WordTableViewCell::configure(&doomed, "US").name);
    expectRowsInSightMatchTheStore();
    EXPECT_EQ(names(), storedNames());

    // Delete-all empties the list in one report.
    click(screen->deleteView());
    click(Overlay::shown<AlertController>(window.get())->findChild<QPushButton*>("OK"));
    deliver();
    EXPECT_EQ(table()->numberOfRows(), 0);
    EXPECT_EQ(player->all().count(), 0u);
    waitOutRowAnimations();
    EXPECT_TRUE(table()->visibleRows().empty());
    EXPECT_EQ(table()->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(names().isEmpty());
}

TEST_F(RememberScaleTest, RowsChangingAboveLeaveTheRowsInSightWhereTheyAre) {
    make();
    waitOutEntrance();
    for (int i = 0; i < 20; ++i) wheel(3);
    const int top = firstInSight() + 1;
    const QString name = shownName(top);
    const int y = table()->rowRect(top).top();
    ASSERT_GT(top, 40);

    // Ten words above go and two arrive at the end, all in one report.
    for (int i = 0; i < 10; ++i) player->remove(player->all().at(static_cast<std::size_t>(i * 3)));
    player->add(makeWord("late1", "late one"));
    player->add(makeWord("late2", "late two"));
    deliver();
    EXPECT_FALSE(table()->isAnimatingRows()) << "nothing in sight changed";
    EXPECT_EQ(shownName(top - 10), name);
    EXPECT_EQ(table()->rowRect(top - 10).top(), y);
    expectRowsInSightMatchTheStore();
    EXPECT_EQ(names(), storedNames());
}

TEST_F(RememberScaleTest, OneBatchAnimatesTheRowsInSightAndChangesTheOthersAtOnce) {
    make();
    waitOutEntrance();
    const int full = table()->rowRect(0).height();
    // Row 1 (in sight) and row 2000 (far out of sight) go; a word arrives at the end.
    const Word second = player->all().at(1);
    player->remove(second);
    player->remove(player->all().at(1999));
    player->add(makeWord("end", "the end"));
    deliver();
    EXPECT_EQ(table()->numberOfRows(), kWords - 1);
    EXPECT_TRUE(table()->isAnimatingRows());
    // The row after the deleted one still stands below the space the old row folds out of.
    EXPECT_GT(table()->rowRect(1).top(), table()->rowRect(0).bottom() + 1);
    EXPECT_LE(table()->rowRect(1).top(), table()->rowRect(0).bottom() + 1 + full);
    waitOutRowAnimations();
    EXPECT_EQ(table()->rowRect(1).top(), table()->rowRect(0).bottom() + 1);
    EXPECT_EQ(names(), storedNames());
    EXPECT_EQ(names().last(), "the end");
}

}  // namespace
}  // namespace tessary::testing
