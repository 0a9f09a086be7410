/*
 * Drives the review button and its shortcut on the remember screen: the count of due words,
 * opening and closing the review, and the count after words are saved, rated or deleted. The tests
 * write through the fixture's own word store, while the screen and the launcher open theirs on the
 * same file. After such a write, clock.advance(0) lets work waiting on the virtual clock run
 * before the button's text is read.
 */
#include <QVBoxLayout>

#include "Controllers/Remember/RememberViewController.h"
#include "Controllers/Review/ReviewLauncher.h"
#include "core/NotificationCenter.h"
#include "tests/review/ReviewFixture.h"

namespace tessary::testing {
namespace {

// The remember screen with the review's button and shortcut on it.
class ReviewLauncherTest : public ReviewFixture {
protected:
    void make() {
        window = std::make_unique<QWidget>();
        window->resize(375, 667);
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        remember = new RememberViewController(
            RememberViewController::Services{
                .defaults = defaults,
                .notifications = center,
                .openStore = [this] { return openWordStore(file, clock); },
            },
            window.get());
        column->addWidget(remember);
        // The tables have to be there before the launcher counts what is due.
        prepared(*reviews);
        auto s = services();
        // Takes the time functions from the fixture's services, so the launcher's count and the
        // review it opens follow the same virtual clock.
        launcher = new ReviewLauncher(remember, ReviewLauncher::Services{
                                                    .defaults = defaults,
                                                    .store = reviews,
                                                    .scheduler = clock,
                                                    .now = s.now,
                                                    .startOfDay = s.startOfDay,
                                                    .audio = s.audio,
                                                    .words = openWordStore(file, clock),
                                                });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Runs what is already due without moving the time, so the first count stands on the
        // button when a test begins.
        clock.advance(0);
        QCoreApplication::processEvents();
    }

    // Destroyed before the base fixture's members, so TearDown has to reset the window, and the
    // screen with it, first.
    NotificationCenter center;
    RememberViewController* remember = nullptr;
    ReviewLauncher* launcher = nullptr;
};

TEST_F(ReviewLauncherTest, TheButtonCountsWhatIsDueAndOpensTheReview) {
    // Saved before make(), so the first count already includes these words.
    save(3);
    make();
    QPushButton* button = launcher->reviewButton();
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), "Review (3 due)");
    // Above the list, whichever was made first.
    EXPECT_EQ(remember->childAt(button->geometry().center()), button);

    // A word saved meanwhile counts at once.
    words->add(reviewWord(7));
    clock.advance(0);
    EXPECT_EQ(button->text(), "Review (4 due)");

    click(button);
    ASSERT_TRUE(launcher->screen());
    EXPECT_TRUE(launcher->screen()->isVisible());
    EXPECT_TRUE(launcher->reviewState()["open"].toBool());
    // The card has to be revealed before a rating key counts.
    key(Qt::Key_Space);
    key(Qt::Key_4);  // easy: due in 16 days
    key(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(launcher->screen());
    // Four were due and the one rated easy has moved to a later day, which leaves three.
    EXPECT_EQ(button->text(), "Review (3 due)");
    const auto closed = launcher->reviewState();
    EXPECT_FALSE(closed["open"].toBool());
    // The three words left have not been rated, so they still count as new.
    EXPECT_EQ(closed["new"].toInt(), 3);

    // Ctrl+R opens it from the list.
    remember->setFocus();
    QTest::keyClick(remember, Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(launcher->screen());
    // The first word is no longer due after its rating, so the review opens on the next one.
    EXPECT_EQ(launcher->reviewState()["card"].toObject()["word"].toString(), "word1");
}

TEST_F(ReviewLauncherTest, DeletingAllLeavesNothingDue) {
    save(2);
    make();
    EXPECT_EQ(launcher->reviewButton()->text(), "Review (2 due)");
    words->removeAll();
    clock.advance(0);
    // Zero is worded as "none due", not as a number.
    EXPECT_EQ(launcher->reviewButton()->text(), "Review (none due)");
}

}  // namespace
}  // namespace tessary::testing
