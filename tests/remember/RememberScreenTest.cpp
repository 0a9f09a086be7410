#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QSequentialAnimationGroup>

#include "AdBanner.h"
#include "AlertController.h"
#include "ElidedLabel.h"
#include "RememberFixture.h"

namespace tessary::testing {
namespace {

using RememberScreenTest = RememberFixture;

TEST_F(RememberScreenTest, BuiltOnFirstShowWithItsBarAndBanner) {
    seed(3);
    RememberViewController::Services services{.defaults = defaults, .notifications = center, .openStore = opener};
    RememberViewController idle(std::move(services));
    EXPECT_FALSE(idle.isViewLoaded());
    EXPECT_EQ(idle.rememberState(), (QJsonObject{{"loaded", false}, {"rows", QJsonArray{}}}));

    make();
    EXPECT_TRUE(screen->isViewLoaded());
    EXPECT_EQ(screen->navigationItem().title, "Remember");
    EXPECT_EQ(screen->navigationItem().leftItem->objectName(), "menuView");
    EXPECT_EQ(screen->navigationItem().rightItem->objectName(), "deleteView");
    EXPECT_FALSE(screen->menuView()->pixmap().isNull());
    EXPECT_FALSE(screen->deleteView()->pixmap().isNull());
    EXPECT_EQ(table()->objectName(), "tableView");
    EXPECT_EQ(pannedViews, std::vector<QWidget*>{screen});
    EXPECT_EQ(screen->palette().color(QPalette::Window).name(), "#1f2124");
    EXPECT_EQ(table()->viewport()->palette().color(QPalette::Window).name(), "#1f2124");

    // The table fills the screen; the banner sits over its bottom, centred, and the last row
    // can scroll clear of it.
    EXPECT_EQ(table()->geometry(), screen->rect());
    AdBannerView* banner = screen->banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->size(), QSize(320, 50));
    EXPECT_EQ(banner->geometry().bottom(), screen->rect().bottom());
    EXPECT_EQ(banner->geometry().center().x(), screen->rect().center().x());
    EXPECT_EQ(banner->adUnitID(), "ca-app-pub-test");
    EXPECT_EQ(table()->bottomInset(), 50);

    click(screen->menuView());
    EXPECT_EQ(toggles, 1);
}

TEST_F(RememberScreenTest, RowsSizeThemselvesWithHairlinesBetweenButNotBelow) {
    seed(3);
    player->add(makeWord("x", "bare"));  // no meaning: a shorter row
    make();
    ASSERT_EQ(names(), (QStringList{"word0 (noun)", "word1 (noun)", "word2 (noun)", "bare"}));
    auto* first = cell(0);
    EXPECT_EQ(first->nameLabel()->font().family(), "Open Sans");
    EXPECT_EQ(first->nameLabel()->font().pixelSize(), 14);
    EXPECT_TRUE(first->nameLabel()->font().bold());
    EXPECT_EQ(first->meanLabel()->font().pixelSize(), 12);
    EXPECT_FALSE(first->meanLabel()->font().bold());
    EXPECT_EQ(first->nameLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(first->nameLabel()->pos(), QPoint(10, 10));
    EXPECT_EQ(first->meanLabel()->y(), first->nameLabel()->geometry().bottom() + 1 + 10);
    EXPECT_EQ(first->preferredHeight(), first->meanLabel()->geometry().bottom() + 1 + 10);
    EXPECT_LT(cell(3)->preferredHeight(), first->preferredHeight());

    for (int row = 0; row < 3; ++row) EXPECT_TRUE(cell(row)->separatorVisible()) << row;
    EXPECT_FALSE(cell(3)->separatorVisible());

    // A long meaning is cut short within the row, never wider than the row allows.
    player->add(makeWord("long", "long", std::nullopt, std::string(400, 'x')));
    deliver();
    waitOutRowAnimations();
    auto* last = cell(4);
    EXPECT_LE(last->meanLabel()->geometry().right(), last->width() - 10);
    EXPECT_TRUE(last->meanLabel()->shownText().endsWith(QChar(0x2026)));
    EXPECT_FALSE(cell(4)->separatorVisible());
    EXPECT_TRUE(cell(3)->separatorVisible());
}

TEST_F(RememberScreenTest, EmptyStoreStillAsksAndOkChangesNothing) {
    make();
    EXPECT_EQ(table()->numberOfRows(), 0);
    EXPECT_TRUE(screen->isObserving());

    click(screen->deleteView());
    auto* alert = Overlay::shown<AlertController>(window.get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Delete remember list 😢");
    EXPECT_EQ(alert->message(), "Do you want to delete all?");
    EXPECT_EQ(alert->style(), AlertController::Style::alert);
    EXPECT_EQ(alert->actionTitles(), (QStringList{"OK", "Cancel"}));
    click(alert->findChild<QPushButton*>("OK"));
    deliver();
    EXPECT_EQ(Overlay::shown<AlertController>(window.get()), nullptr);
    EXPECT_EQ(table()->numberOfRows(), 0);
    EXPECT_EQ(player->all().count(), 0u);
}

TEST_F(RememberScreenTest, CancelKeepsTheListAndOkEmptiesTwelveRowsInOneBatch) {
    seed(12);
    make();
    ASSERT_EQ(table()->numberOfRows(), 12);

    click(screen->deleteView());
    click(Overlay::shown<AlertController>(window.get())->findChild<QPushButton*>("Cancel"));
    deliver();
    EXPECT_EQ(table()->numberOfRows(), 12);
    EXPECT_EQ(player->all().count(), 12u);

    click(screen->deleteView());
    click(Overlay::shown<AlertController>(window.get())->findChild<QPushButton*>("OK"));
    EXPECT_EQ(player->all().count(), 0u);
    EXPECT_EQ(table()->numberOfRows(), 12);  // rows go only with the report
    deliver();
    EXPECT_EQ(table()->numberOfRows(), 0);
    EXPECT_TRUE(table()->isAnimatingRows());  // folding away, all at once
    waitOutRowAnimations();
    EXPECT_TRUE(table()->widget()->findChildren<WordTableViewCell*>().isEmpty());
}

TEST_F(RememberScreenTest, AWordSavedElsewhereArrivesAsAnAnimatedRow) {
    seed(1);
    make();
    waitOutRowAnimations();
    player->add(makeWord("new", "arrive", "(v)", "To Come"));
    player->add(makeWord("new", "arrive", "(v)", "To Come"));  // saved twice: still one row
    EXPECT_EQ(table()->numberOfRows(), 1);
    deliver();
    EXPECT_EQ(names(), (QStringList{"word0 (noun)", "arrive (verb)"}));
    EXPECT_EQ(meanings().last(), "to come");
    EXPECT_TRUE(table()->isAnimatingRows());
    EXPECT_LT(cell(1)->height(), cell(1)->preferredHeight());  // opening up
    waitOutRowAnimations();
    EXPECT_EQ(cell(1)->height(), cell(1)->preferredHeight());
}

TEST_F(RememberScreenTest, DraggingTheThirdOfFiveRowsLeftAndClickingDeleteRemovesExactlyIt) {
    seed(5);
    make();
    waitOutEntrance();

    WordTableViewCell* third = cell(2);
    EXPECT_FALSE(third->deleteButton()->isVisible());
    const QPoint start = centreOf(third);
    QTest::mousePress(handle(), Qt::LeftButton, {}, start);
    for (int i = 1; i <= 8; ++i) QTest::mouseMove(handle(), start - QPoint(15 * i, 0), 5);
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, start - QPoint(120, 0));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return third->swipeOffset() == -WordTableViewCell::kDeleteButtonWidth; }, 1000));
    ASSERT_TRUE(third->deleteButton()->isVisible());
    EXPECT_EQ(third->deleteButton()->text(), "Delete");
    EXPECT_EQ(third->deleteButton()->width(), WordTableViewCell::kDeleteButtonWidth);
    EXPECT_EQ(third->deleteButton()->geometry().right(), third->width() - 1);
    for (int row : {0, 1, 3, 4}) EXPECT_FALSE(cell(row)->deleteButton()->isVisible()) << row;

    click(third->deleteButton());
    EXPECT_EQ(table()->numberOfRows(), 5);
    deliver();
    EXPECT_EQ(names(), (QStringList{"word0 (noun)", "word1 (noun)", "word3 (noun)", "word4 (noun)"}));
    EXPECT_EQ(player->all().count(), 4u);
    EXPECT_EQ(tessary::testing::names(player->all()), (std::vector<std::string>{"word0", "word1", "word3", "word4"}));
}

TEST_F(RememberScreenTest, AFingerSwipesARowOpenAndTapsDelete) {
    seed(3);
    make();
    waitOutEntrance();
    QPointingDevice* finger = QTest::createTouchDevice();
    const QPoint start = centreOf(cell(0));
    QTest::touchEvent(window.get(), finger).press(1, start);
    for (int i = 1; i <= 6; ++i) QTest::touchEvent(window.get(), finger).move(1, start - QPoint(20 * i, 0));
    QTest::touchEvent(window.get(), finger).release(1, start - QPoint(120, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell(0)->swipeOffset() == -WordTableViewCell::kDeleteButtonWidth; }, 1000));

    const QPoint button = centreOf(cell(0)->deleteButton());
    QTest::touchEvent(window.get(), finger).press(2, button);
    QTest::touchEvent(window.get(), finger).release(2, button);
    deliver();
    EXPECT_EQ(names(), (QStringList{"word1 (noun)", "word2 (noun)"}));
}

TEST_F(RememberScreenTest, AShortDragSlidesBackAndAVerticalOneIsNotASwipe) {
    seed(3);
    make();
    waitOutEntrance();
    const QPoint start = centreOf(cell(1));
    QTest::mousePress(handle(), Qt::LeftButton, {}, start);
    for (int i = 1; i <= 3; ++i) QTest::mouseMove(handle(), start - QPoint(10 * i, 0), 5);
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, start - QPoint(30, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell(1)->swipeOffset() == 0; }, 1000));
    EXPECT_FALSE(cell(1)->deleteButton()->isVisible());

    QTest::mousePress(handle(), Qt::LeftButton, {}, start);
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(handle(), start + QPoint(-5 * i, 20 * i), 5);
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, start + QPoint(-20, 80));
    EXPECT_EQ(cell(1)->swipeOffset(), 0);

    // An uncovered Delete goes back when another row is pressed.
    QTest::mousePress(handle(), Qt::LeftButton, {}, start);
    for (int i = 1; i <= 6; ++i) QTest::mouseMove(handle(), start - QPoint(20 * i, 0), 5);
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, start - QPoint(120, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell(1)->swipeOffset() == -WordTableViewCell::kDeleteButtonWidth; }, 1000));
    click(cell(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cell(1)->swipeOffset() == 0; }, 1000));
    EXPECT_FALSE(cell(1)->deleteButton()->isVisible());
    EXPECT_EQ(player->all().count(), 3u);
}

TEST_F(RememberScreenTest, DeleteKeyAndDeleteRowTakeTheSamePath) {
    seed(4);
    make();
    waitOutEntrance();
    click(cell(1));
    ASSERT_TRUE(cell(1)->hasFocus());
    QTest::keyClick(handle(), Qt::Key_Down);
    ASSERT_TRUE(cell(2)->hasFocus());
    QTest::keyClick(handle(), Qt::Key_Delete);
    deliver();
    EXPECT_EQ(names(), (QStringList{"word0 (noun)", "word1 (noun)", "word3 (noun)"}));

    EXPECT_TRUE(screen->deleteRow(0));
    EXPECT_FALSE(screen->deleteRow(3));
    EXPECT_FALSE(screen->deleteRow(-1));
    deliver();
    EXPECT_EQ(names(), (QStringList{"word1 (noun)", "word3 (noun)"}));
    EXPECT_EQ(player->all().count(), 2u);
}

TEST_F(RememberScreenTest, OnlyVisibleRowsRiseFromBelowOneAfterAnother) {
    seed(40);
    make();
    const auto visible = table()->visibleCells();
    ASSERT_GT(visible.size(), 3u);
    ASSERT_LT(visible.size(), 40u);
    const int rowHeight = cell(0)->preferredHeight();
    const int drop = table()->height();
    for (std::size_t i = 0; i < visible.size(); ++i) {
        EXPECT_EQ(visible[i], cell(static_cast<int>(i)));
        EXPECT_GT(visible[i]->y(), static_cast<int>(i) * rowHeight + drop * 9 / 10) << i;
    }
    const int firstHidden = static_cast<int>(visible.size());
    EXPECT_EQ(cell(firstHidden)->y(), firstHidden * rowHeight);

    auto* group = screen->entranceAnimation();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->animationCount(), static_cast<int>(visible.size()));
    for (int i = 0; i < group->animationCount(); ++i) {
        auto* sequence = qobject_cast<QSequentialAnimationGroup*>(group->animationAt(i));
        ASSERT_NE(sequence, nullptr);
        EXPECT_EQ(qobject_cast<QPauseAnimation*>(sequence->animationAt(0))->duration(), 50 * i);
        EXPECT_EQ(sequence->animationAt(1)->duration(), 1500);
    }

    waitOutEntrance();
    for (int row = 0; row < firstHidden + 1; ++row) EXPECT_EQ(cell(row)->y(), row * rowHeight) << row;
}

TEST_F(RememberScreenTest, StoresThatFailedToOpen) {
    // Neither opened: no rows, no observation, and nothing the user does fails.
    seed(2);
    opener = [] { return std::shared_ptr<WordStore>(); };
    make();
    EXPECT_EQ(table()->numberOfRows(), 0);
    EXPECT_FALSE(screen->isObserving());
    click(screen->deleteView());
    click(Overlay::shown<AlertController>(window.get())->findChild<QPushButton*>("OK"));
    EXPECT_FALSE(screen->deleteRow(0));
    deliver();
    EXPECT_EQ(player->all().count(), 2u);
}

TEST_F(RememberScreenTest, WithoutItsWriteHandleTheListShowsButDeletesNothing) {
    seed(2);
    int opens = 0;
    opener = [this, &opens]() -> std::shared_ptr<WordStore> {
        return opens++ == 0 ? nullptr : openWordStore(file, clock);
    };
    make();
    EXPECT_EQ(table()->numberOfRows(), 2);
    EXPECT_TRUE(screen->deleteRow(0));
    click(screen->deleteView());
    click(Overlay::shown<AlertController>(window.get())->findChild<QPushButton*>("OK"));
    deliver();
    EXPECT_EQ(table()->numberOfRows(), 2);
    EXPECT_EQ(player->all().count(), 2u);
}

}  // namespace
}  // namespace tessary::testing
