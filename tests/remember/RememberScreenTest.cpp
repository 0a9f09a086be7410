/*
 * Drives the remember screen through mouse, touch and key events, then reads the outcome from the
 * table's rows, the stored words and the pixels of a grabbed image. A test usually seeds words,
 * builds the screen with make() and waits out the entrance animation before it measures or touches
 * rows. Writes change the store at once but the table follows a later report, so deliver() stands
 * between an action and the check of its rows. Where final heights or an empty picture matter,
 * waitOutRowAnimations() must come after that. Tests that need a failing store replace the opener
 * before make().
 */
#include <QFontMetrics>
#include <QMenu>
#include <QParallelAnimationGroup>
#include <QPauseAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QSequentialAnimationGroup>

#include "platform/ui/AdBanner.h"
#include "platform/ui/AlertController.h"
#include "tests/remember/RememberFixture.h"

namespace tessary::testing {
namespace {

using RememberScreenTest = RememberFixture;

// Pixels are compared with this exact colour, so it must stay equal to the window colour "#1f2124"
// that the first test expects; a difference of one step would make the whole background count as
// ink.
const QColor kBackground(0x1F, 0x21, 0x24);

// Pixels of an image row segment that differ from the background.
int inkIn(const QImage& image, int y, int x0, int x1) {
    // The segment is half open, x0 up to but not including x1, and is clamped to the image, so a
    // part outside adds nothing. The line y is not clamped here and must lie inside the image:
    // pixelColor() gives an invalid colour otherwise, which would count as ink.
    int ink = 0;
    for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x)
        if (image.pixelColor(x, y) != kBackground) ++ink;
    return ink;
}
int inkIn(const QImage& image, const QRect& rect) {
    int ink = 0;
    // QRect::right() and bottom() name the last pixel inside, hence the <= here and the + 1 for
    // the half-open segment. QRect(10, 0, 5, 2) covers x 10 to 14 and y 0 to 1. A rectangle wholly
    // outside the image yields 0.
    for (int y = std::max(0, rect.top()); y <= std::min(image.height() - 1, rect.bottom()); ++y)
        ink += inkIn(image, y, rect.left(), rect.right() + 1);
    return ink;
}

TEST_F(RememberScreenTest, BuiltOnFirstShowWithItsBarAndBanner) {
    seed(3);
    RememberViewController::Services services{.defaults = defaults, .notifications = center, .openStore = opener};
    RememberViewController idle(std::move(services));
    EXPECT_FALSE(idle.isViewLoaded());
    // Three words are stored by now, yet the state lists no rows: before the view is loaded the
    // state says so and reads nothing into its rows.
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
    EXPECT_EQ(viewport()->palette().color(QPalette::Window).name(), "#1f2124");

    // The table fills the screen; the banner sits over its bottom, centred, and the last row
    // can scroll clear of it.
    EXPECT_EQ(table()->geometry(), screen->rect());
    AdBannerView* banner = screen->banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->size(), QSize(320, 50));
    EXPECT_EQ(banner->geometry().bottom(), screen->rect().bottom());
    EXPECT_EQ(banner->geometry().center().x(), screen->rect().center().x());
    EXPECT_EQ(banner->adUnitID(), "ca-app-pub-test");
    // The inset equals the banner's height checked above, so the two sizes have to change
    // together.
    EXPECT_EQ(table()->bottomInset(), 50);

    click(screen->menuView());
    EXPECT_EQ(toggles, 1);
}

TEST_F(RememberScreenTest, RowsSizeThemselvesFromTheirTextsWithHairlinesBetweenButNotBelow) {
    seed(3);
    player->add(makeWord("x", "bare"));  // no meaning: a shorter row
    make();
    // rowRect() includes the shift of a running animation, so the rows' places can be measured
    // only after the entrance has ended.
    waitOutEntrance();
    ASSERT_EQ(names(), (QStringList{"word0 (noun)", "word1 (noun)", "word2 (noun)", "bare"}));
    const WordTableViewCell& cell = table()->cell();
    EXPECT_EQ(cell.nameFont().family(), "Open Sans");
    EXPECT_EQ(cell.nameFont().pixelSize(), 14);
    EXPECT_TRUE(cell.nameFont().bold());
    EXPECT_EQ(cell.meanFont().pixelSize(), 12);
    EXPECT_FALSE(cell.meanFont().bold());

    const int nameLine = QFontMetrics(cell.nameFont()).height();
    const int meanLine = QFontMetrics(cell.meanFont()).height();
    // Ten points lie above the name, between the texts and below the meaning. Line heights come
    // from the font metrics, as they vary with the platform's fonts: lines of 19 and 16 would give
    // 65. Without a meaning only its line goes, not the gap before it, so the bare row would be
    // 49.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(table()->rowRect(row).height(), 10 + nameLine + 10 + meanLine + 10) << row;
    EXPECT_EQ(table()->rowRect(3).height(), 10 + nameLine + 10 + 10);
    // Rows touch without gap or overlap; bottom() is the last line inside a row, so the next one
    // starts one further down.
    for (int row = 1; row < 4; ++row) EXPECT_EQ(table()->rowRect(row).top(), table()->rowRect(row - 1).bottom() + 1);

    // White text 10 points in from the left, from 10 points below the row's top; the hairline
    // on each row's last line from 15 points in, but not under the last row.
    const QImage image = grabViewport();
    const int width = image.width();
    for (int row = 0; row < 4; ++row) {
        const QRect rect = table()->rowRect(row);
        EXPECT_EQ(inkIn(image, QRect(rect.left(), rect.top(), width, 10)), 0) << row;
        // The height less 11 leaves out the ten lines checked just above and the row's last line,
        // which belongs to the hairline.
        EXPECT_EQ(inkIn(image, QRect(rect.left(), rect.top() + 10, 10, rect.height() - 11)), 0) << row;
        EXPECT_GT(inkIn(image, QRect(10, rect.top() + 10, width - 20, nameLine)), 0) << row;
        // Smoothed glyph edges blend into the background, so most text pixels need not be white.
        // The brightest pixel of the name line is the one that shows the text colour.
        const QColor brightest = [&] {
            QColor best = kBackground;
            for (int x = 10; x < width; ++x)
                for (int y = rect.top() + 10; y < rect.top() + 10 + nameLine; ++y)
                    if (image.pixelColor(x, y).lightness() > best.lightness()) best = image.pixelColor(x, y);
            return best;
        }();
        EXPECT_EQ(brightest, QColor(Qt::white)) << row;
        // Counting from x 15 to the right edge, an unbroken hairline gives exactly width - 15,
        // which is 305 for a width of 320; a gap would lower the count.
        const int hairline = inkIn(image, rect.bottom(), 15, width);
        if (row < 3) {
            EXPECT_EQ(hairline, width - 15) << row;
            EXPECT_EQ(inkIn(image, rect.bottom(), 0, 15), 0) << row;
        } else {
            EXPECT_EQ(hairline, 0);
        }
    }

    // A long meaning is cut short with an ellipsis, never drawn past the right margin.
    player->add(makeWord("long", "long", std::nullopt, std::string(400, 'x')));
    deliver();
    waitOutRowAnimations();
    // The row keeps all 400 characters. The cut is made for display and depends on the width
    // passed to shownMeaning().
    EXPECT_EQ(meanings().last(), QString(400, 'x'));
    EXPECT_TRUE(cell.shownMeaning(meanings().last(), width).endsWith(QChar(0x2026)));
    const QRect last = table()->rowRect(4);
    const QImage after = grabViewport();
    const QRect meaningLine(0, last.top() + 10 + nameLine + 10, width, meanLine);
    // The adjusted rectangle runs from x 10 to 39, where the text begins; the next check takes the
    // last 10 columns, which must stay empty however long the text is.
    EXPECT_GT(inkIn(after, meaningLine.adjusted(10, 0, -(width - 40), 0)), 0);
    EXPECT_EQ(inkIn(after, meaningLine.adjusted(width - 10, 0, 0, 0)), 0);
    EXPECT_GT(inkIn(after, table()->rowRect(3).bottom(), 15, width), 0) << "a row below: the hairline comes";
    EXPECT_EQ(inkIn(after, last.bottom(), 0, width), 0);
}

TEST_F(RememberScreenTest, EmptyStoreStillAsksAndOkChangesNothing) {
    make();
    EXPECT_EQ(table()->numberOfRows(), 0);
    // An empty store differs from one that failed to open: the observation is running although
    // there is nothing to show.
    EXPECT_TRUE(screen->isObserving());

    click(screen->deleteView());
    auto* alert = Overlay::shown<AlertController>(window.get());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "Delete remember list 😢");
    EXPECT_EQ(alert->message(), "Do you want to delete all?");
    EXPECT_EQ(alert->style(), AlertController::Style::alert);
    EXPECT_EQ(alert->actionTitles(), (QStringList{"OK", "Cancel"}));
    // findChild() looks up the object name, so the alert's buttons must carry their titles as
    // object names.
    click(alert->findChild<QPushButton*>("OK"));
    deliver();
    EXPECT_EQ(Overlay::shown<AlertController>(window.get()), nullptr);
    EXPECT_EQ(table()->numberOfRows(), 0);
    EXPECT_EQ(player->all().count(), 0u);
    EXPECT_EQ(inkIn(grabViewport(), viewport()->rect()), 0);
}

TEST_F(RememberScreenTest, CancelKeepsTheListAndOkEmptiesTwelveRowsInOneBatch) {
    seed(12);
    make();
    waitOutEntrance();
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
    // The row count drops from 12 to 0 as soon as the report is handled, while the old rows are
    // still being drawn. That is why ink is expected below although the table has no rows.
    EXPECT_EQ(table()->numberOfRows(), 0);
    EXPECT_TRUE(table()->isAnimatingRows());  // the rows in sight fold away, all at once
    EXPECT_GT(inkIn(grabViewport(), viewport()->rect()), 0);
    waitOutRowAnimations();
    EXPECT_EQ(inkIn(grabViewport(), viewport()->rect()), 0);
}

TEST_F(RememberScreenTest, AWordSavedElsewhereArrivesAsAnOpeningRow) {
    seed(1);
    make();
    waitOutEntrance();
    player->add(makeWord("new", "arrive", "(v)", "To Come"));
    player->add(makeWord("new", "arrive", "(v)", "To Come"));  // saved twice: still one row
    EXPECT_EQ(table()->numberOfRows(), 1);
    deliver();
    // The stored "(v)" and "To Come" are shown as "(verb)" and "to come", so the expected texts
    // differ from what was saved.
    EXPECT_EQ(names(), (QStringList{"word0 (noun)", "arrive (verb)"}));
    EXPECT_EQ(meanings().last(), "to come");
    EXPECT_TRUE(table()->isAnimatingRows());
    // Both words have a name and a meaning, so the settled row 0 gives the height at which the
    // opening row 1 must end.
    const int full = table()->rowRect(0).height();
    EXPECT_LT(table()->rowRect(1).height(), full);  // opening up
    waitOutRowAnimations();
    EXPECT_EQ(table()->rowRect(1).height(), full);
    EXPECT_EQ(table()->rowRect(1).top(), table()->rowRect(0).bottom() + 1);
}

TEST_F(RememberScreenTest, DraggingTheThirdOfFiveRowsLeftAndClickingDeleteRemovesExactlyIt) {
    seed(5);
    make();
    waitOutEntrance();

    EXPECT_EQ(table()->swipedRow(), -1);
    dragRow(2, 120);
    // The drag of 120 goes beyond the button's width, yet the row must come to rest at exactly
    // that width. The offset is polled because the row needs time to settle.
    ASSERT_TRUE(QTest::qWaitFor([&] { return table()->swipeOffset(2) == -WordTableView::kDeleteButtonWidth; }, 1000));
    EXPECT_EQ(table()->swipedRow(), 2);
    for (int row : {0, 1, 3, 4}) EXPECT_EQ(table()->swipeOffset(row), 0) << row;
    // The red button fills the row's right 80 points; the row's text moved left with it.
    const QImage image = grabViewport();
    const QRect third = table()->rowRect(2);
    const int width = image.width();
    // These samples take the button's last and first columns and the one just outside it: 319, 240
    // and 239 for a width of 320. Two lines below the row's top they are clear of the text, which
    // starts ten lines down.
    EXPECT_EQ(image.pixelColor(width - 1, third.top() + 2), QColor(0xFF, 0x3B, 0x30));
    EXPECT_EQ(image.pixelColor(width - 80, third.top() + 2), QColor(0xFF, 0x3B, 0x30));
    EXPECT_NE(image.pixelColor(width - 81, third.top() + 2), QColor(0xFF, 0x3B, 0x30));
    EXPECT_GT(inkIn(image, QRect(width - 70, third.top() + 10, 60, third.height() - 20)), 0) << "\"Delete\"";
    EXPECT_EQ(image.pixelColor(width - 1, table()->rowRect(1).top() + 2), kBackground);

    // A click on the row's text does not delete; a click on the button does.
    QTest::mouseClick(handle(), Qt::LeftButton, {}, rowPoint(2, QPoint(-100, 0)));
    deliver();
    EXPECT_EQ(player->all().count(), 5u);
    // The button can be hit only where the row has uncovered it, so the row must be fully open
    // before the next click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return table()->swipeOffset(2) == -WordTableView::kDeleteButtonWidth; }, 1000));
    QTest::mouseClick(handle(), Qt::LeftButton, {}, deleteButtonPoint(2));
    EXPECT_EQ(table()->numberOfRows(), 5);
    deliver();
    EXPECT_EQ(names(), (QStringList{"word0 (noun)", "word1 (noun)", "word3 (noun)", "word4 (noun)"}));
    // The store is checked as well as the table, since a wrong index could take one word from the
    // store and another row from the screen.
    EXPECT_EQ(tessary::testing::names(player->all()), (std::vector<std::string>{"word0", "word1", "word3", "word4"}));
    EXPECT_EQ(table()->swipedRow(), -1);
}

TEST_F(RememberScreenTest, AFingerSwipesARowOpenAndTapsDelete) {
    seed(3);
    make();
    waitOutEntrance();
    QPointingDevice* finger = QTest::createTouchDevice();
    const QPoint start = rowPoint(0);
    // Each touchEvent() sequence is sent when its temporary object is destroyed at the end of the
    // statement, so press, moves and release arrive as separate events.
    QTest::touchEvent(window.get(), finger).press(1, start);
    // Six moves of 20 points make 120; the release repeats the last position and adds no movement
    // of its own.
    for (int i = 1; i <= 6; ++i) QTest::touchEvent(window.get(), finger).move(1, start - QPoint(20 * i, 0));
    QTest::touchEvent(window.get(), finger).release(1, start - QPoint(120, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return table()->swipeOffset(0) == -WordTableView::kDeleteButtonWidth; }, 1000));

    // The point is worked out after the row has opened, and the tap uses a new touch id, so it is
    // a gesture separate from the swipe.
    const QPoint button = deleteButtonPoint(0);
    QTest::touchEvent(window.get(), finger).press(2, button);
    QTest::touchEvent(window.get(), finger).release(2, button);
    deliver();
    EXPECT_EQ(names(), (QStringList{"word1 (noun)", "word2 (noun)"}));
}

TEST_F(RememberScreenTest, AShortDragSlidesBackAndAVerticalOneIsNotASwipe) {
    seed(3);
    make();
    waitOutEntrance();
    dragRow(1, 30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return table()->swipeOffset(1) == 0; }, 1000));
    EXPECT_EQ(table()->swipedRow(), -1);

    const QPoint start = rowPoint(1);
    QTest::mousePress(handle(), Qt::LeftButton, {}, start);
    // Each move goes 5 points left and 20 down, ending at 20 left and 80 down. The leftward part
    // is real, but the direction is mainly vertical, so the row must not follow. The offset is
    // checked without waiting, right after the release.
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(handle(), start + QPoint(-5 * i, 20 * i), 5);
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, start + QPoint(-20, 80));
    EXPECT_EQ(table()->swipeOffset(1), 0);

    // An uncovered Delete goes back when another row is pressed.
    dragRow(1, 120);
    ASSERT_TRUE(QTest::qWaitFor([&] { return table()->swipeOffset(1) == -WordTableView::kDeleteButtonWidth; }, 1000));
    QTest::mouseClick(handle(), Qt::LeftButton, {}, rowPoint(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return table()->swipeOffset(1) == 0; }, 1000));
    EXPECT_EQ(player->all().count(), 3u);
}

TEST_F(RememberScreenTest, KeysMoveTheCurrentRowAndDeleteRemovesIt) {
    seed(4);
    make();
    waitOutEntrance();
    QTest::mouseClick(handle(), Qt::LeftButton, {}, rowPoint(1));
    // Key events go to the widget with focus, so the click has to give the table focus as well as
    // choose the row.
    ASSERT_TRUE(table()->hasFocus());
    EXPECT_EQ(table()->currentRow(), 1);
    struct Step {
        Qt::Key key;
        int current;
    };
    // Starting from row 1 of rows 0 to 3, the moves stop at the ends and do not wrap: a third Down
    // stays on 3, and Up after Home stays on 0.
    const Step steps[] = {
        {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Down, 3}, {Qt::Key_Home, 0},
        {Qt::Key_Up, 0},   {Qt::Key_End, 3},  {Qt::Key_Up, 2},
    };
    for (const Step& step : steps) {
        QTest::keyClick(handle(), step.key);
        EXPECT_EQ(table()->currentRow(), step.current) << QKeySequence(step.key).toString().toStdString();
    }
    // A row reached from the keyboard shows where it is.
    const QImage image = grabViewport();
    const QRect current = table()->rowRect(2);
    // The sample lies 3 points in and 3 down, outside the text's 10-point margins, so a colour
    // other than the background comes from the marking of the current row.
    EXPECT_NE(image.pixelColor(3, current.top() + 3), kBackground);
    EXPECT_EQ(image.pixelColor(3, table()->rowRect(1).top() + 3), kBackground);

    QTest::keyClick(handle(), Qt::Key_Delete);
    deliver();
    EXPECT_EQ(names(), (QStringList{"word0 (noun)", "word1 (noun)", "word3 (noun)"}));
    // The index stays at 2 while word3 moves up into it, so the Backspace that follows removes
    // word3, by then the last row.
    EXPECT_EQ(table()->currentRow(), 2) << "the row that took its place";
    QTest::keyClick(handle(), Qt::Key_Backspace);
    deliver();
    EXPECT_EQ(names(), (QStringList{"word0 (noun)", "word1 (noun)"}));

    // The result tells whether the row exists. The table still has two rows until the report
    // arrives, so 0 is valid while 2 and -1 are out of range.
    EXPECT_TRUE(screen->deleteRow(0));
    EXPECT_FALSE(screen->deleteRow(2));
    EXPECT_FALSE(screen->deleteRow(-1));
    deliver();
    EXPECT_EQ(names(), (QStringList{"word1 (noun)"}));
    EXPECT_EQ(player->all().count(), 1u);
}

TEST_F(RememberScreenTest, ARightClickOffersDeleteForThatRow) {
    seed(4);
    make();
    waitOutEntrance();
    QTest::mouseClick(handle(), Qt::RightButton, {}, rowPoint(3));
    QMenu* menu = table()->rowMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 1000));
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* remove = menu->actions().first();
    EXPECT_EQ(remove->text(), "Delete");
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
    deliver();
    EXPECT_EQ(names(), (QStringList{"word0 (noun)", "word1 (noun)", "word2 (noun)"}));

    // Not on a row: no menu.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 1000));
    // The earlier menu must be gone before this click, or its visibility would not tell whether a
    // new one opened. The point lies 5 pixels above the viewport's lower edge, below the three
    // rows that remain.
    QTest::mouseClick(handle(), Qt::RightButton, {},
                      viewport()->mapTo(window.get(), QPoint(20, viewport()->height() - 5)));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(player->all().count(), 3u);
}

TEST_F(RememberScreenTest, OnlyVisibleRowsRiseFromBelowOneAfterAnother) {
    seed(40);
    make();
    const auto visible = table()->visibleRows();
    // At least four rows must be in sight and some must be hidden, or the checks of the stagger
    // and of the first hidden row would show nothing.
    ASSERT_GT(visible.size(), 3u);
    ASSERT_LT(visible.size(), 40u);
    const int rowHeight = table()->cell().estimatedRowHeight();
    const int drop = table()->height();
    for (std::size_t i = 0; i < visible.size(); ++i) {
        EXPECT_EQ(visible[i], static_cast<int>(i));
        // The entrance is already running, so a tenth of the drop is allowed as progress. With a
        // drop of 500 and rows of 67, row 2 must still be below 134 + 450 = 584.
        EXPECT_GT(table()->rowRect(visible[i]).y(), static_cast<int>(i) * rowHeight + drop * 9 / 10) << i;
    }
    const int firstHidden = static_cast<int>(visible.size());
    EXPECT_EQ(table()->rowTranslation(firstHidden), 0);
    EXPECT_EQ(table()->rowRect(firstHidden).y(), firstHidden * rowHeight);

    auto* group = screen->entranceAnimation();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->animationCount(), static_cast<int>(visible.size()));
    for (int i = 0; i < group->animationCount(); ++i) {
        auto* sequence = qobject_cast<QSequentialAnimationGroup*>(group->animationAt(i));
        ASSERT_NE(sequence, nullptr);
        // Each row has its own pause followed by its own move, all running in parallel. Row 3
        // waits 150 ms and arrives after 1650 ms, and the whole group lasts 50 * (rows - 1) + 1500
        // ms.
        EXPECT_EQ(qobject_cast<QPauseAnimation*>(sequence->animationAt(0))->duration(), 50 * i);
        EXPECT_EQ(sequence->animationAt(1)->duration(), 1500);
    }

    waitOutEntrance();
    // The range takes in the first hidden row, so the rows that rose must end flush with one that
    // never moved.
    for (int row = 0; row < firstHidden + 1; ++row) EXPECT_EQ(table()->rowRect(row).y(), row * rowHeight) << row;
}

TEST_F(RememberScreenTest, StoresThatFailedToOpen) {
    // Neither opened: no rows, no observation, and nothing the user does fails.
    seed(2);
    // A null pointer is how an opener reports failure. It has to be in place before make() builds
    // the screen. The seeded words remain readable through player, which is how the last check can
    // find both.
    opener = [] { return std::shared_ptr<WordStore>(); };
    make();
    EXPECT_EQ(table()->numberOfRows(), 0);
    EXPECT_FALSE(screen->isObserving());
    click(screen->deleteView());
    click(Overlay::shown<AlertController>(window.get())->findChild<QPushButton*>("OK"));
    // The store holds two words, but the table has no rows, so there is no row 0 to delete.
    EXPECT_FALSE(screen->deleteRow(0));
    deliver();
    EXPECT_EQ(player->all().count(), 2u);
}

TEST_F(RememberScreenTest, WithoutItsWriteHandleTheListShowsButDeletesNothing) {
    seed(2);
    int opens = 0;
    opener = [this, &opens]() -> std::shared_ptr<WordStore> {
        // The first call fails and later ones open the same file that was seeded. The list can
        // therefore be read through the second handle while the first, used for writing, is
        // absent.
        return opens++ == 0 ? nullptr : openWordStore(file, clock);
    };
    make();
    EXPECT_EQ(table()->numberOfRows(), 2);
    // True means that the row exists, not that its word was removed; the counts below stay at 2.
    EXPECT_TRUE(screen->deleteRow(0));
    click(screen->deleteView());
    click(Overlay::shown<AlertController>(window.get())->findChild<QPushButton*>("OK"));
    deliver();
    EXPECT_EQ(table()->numberOfRows(), 2);
    EXPECT_EQ(player->all().count(), 2u);
}

}  // namespace
}  // namespace tessary::testing
