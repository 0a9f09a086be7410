#include <QJsonArray>
#include <QLabel>

#include <cmath>

#include "Controllers/Review/ProgressChart.h"
#include "Controllers/Review/ProgressViewController.h"
#include "tests/review/ReviewFixture.h"

namespace tessary::testing {
namespace {

class ProgressScreenTest : public ReviewFixture {
protected:
    // Reveals the card shown and rates it with its key.
    void rateShown(Qt::Key rating) {
        key(Qt::Key_Space);
        key(rating);
    }
    ProgressViewController* progress() { return screen->progressScreen(); }
    QString progressText(const char* name) {
        auto* label = progress()->findChild<QLabel*>(name);
        return label ? label->text() : QString();
    }
};

TEST_F(ProgressScreenTest, OpensFromTheReviewByItsButtonAndByPAndClosesWithEscapeOrDone) {
    save(3);
    open();
    key(Qt::Key_Space);
    ASSERT_TRUE(screen->isRevealed());
    click(control("progressButton"));
    ASSERT_TRUE(progress());
    EXPECT_TRUE(progress()->isVisible());
    // The review's keys do not reach the card below while the progress is shown.
    key(Qt::Key_3);
    EXPECT_EQ(ratingsLogged(), 0);
    key(Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(progress());
    EXPECT_TRUE(screen->isVisible());

    key(Qt::Key_P);
    ASSERT_TRUE(progress());
    click(progress()->findChild<QWidget*>("progressCloseButton"));
    QCoreApplication::processEvents();
    EXPECT_FALSE(progress());
    EXPECT_EQ(closings, 0);  // the review stays open

    // The review closing takes the progress shown over it along.
    key(Qt::Key_P);
    ASSERT_TRUE(progress());
    QPointer<ProgressViewController> shown = progress();
    screen->close();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shown);
    EXPECT_EQ(closings, 1);
}

TEST_F(ProgressScreenTest, ADayOfReviewsOnTheClockShowsInTheNumbersAndTheChart) {
    save(4);
    open();
    key(Qt::Key_P);
    ASSERT_TRUE(progress());
    EXPECT_EQ(progressText("dueTodayLabel"), "Due today: 4");
    EXPECT_EQ(progressText("reviewedTodayLabel"), "Reviewed today: 0");
    EXPECT_EQ(progressText("streakLabel"), "Days in a row: 0");
    EXPECT_EQ(progressText("retentionLabel"), "Retention, last 30 days: none yet");
    EXPECT_TRUE(progress()->progressState()["retention30"].isNull());
    key(Qt::Key_Escape);

    // Monday: all four met, two learnt at once (easy), two through their steps.
    rateShown(Qt::Key_4);
    rateShown(Qt::Key_4);
    rateShown(Qt::Key_3);
    rateShown(Qt::Key_3);
    clock.advance(10 * 60);
    screen->close();
    QCoreApplication::processEvents();
    open();
    while (!state()["card"].isNull()) rateShown(Qt::Key_3);
    key(Qt::Key_P);
    ASSERT_TRUE(progress());
    EXPECT_EQ(progressText("reviewedTodayLabel"), "Reviewed today: 6");
    EXPECT_EQ(progressText("streakLabel"), "Days in a row: 1");
    EXPECT_EQ(progressText("dueTodayLabel"), "Due today: 0");
    auto perDay = progress()->progressState()["perDay"].toArray();
    ASSERT_EQ(perDay.size(), 30);
    EXPECT_EQ(perDay.last().toInt(), 6);
    EXPECT_EQ(progress()->findChild<ProgressChart*>("progressChart")->counts()[29], 6u);
    key(Qt::Key_Escape);

    // Tuesday, before any review: the run is not broken yet; Monday moved one day left.
    clock.advance(24 * 3600);
    screen->close();
    QCoreApplication::processEvents();
    open();
    key(Qt::Key_P);
    ASSERT_TRUE(progress());
    EXPECT_EQ(progressText("reviewedTodayLabel"), "Reviewed today: 0");
    EXPECT_EQ(progressText("streakLabel"), "Days in a row: 1");
    perDay = progress()->progressState()["perDay"].toArray();
    EXPECT_EQ(perDay[28].toInt(), 6);
    EXPECT_EQ(perDay[29].toInt(), 0);
    key(Qt::Key_Escape);

    // Five days on, the words learnt on Monday come due: one forgotten, the rest recalled.
    clock.advance(5 * 24 * 3600);
    screen->close();
    QCoreApplication::processEvents();
    open();
    ASSERT_FALSE(state()["card"].isNull());
    rateShown(Qt::Key_1);
    // The forgotten word waits ten minutes: the others are rated meanwhile.
    while (!state()["card"].isNull()) rateShown(Qt::Key_3);
    key(Qt::Key_P);
    ASSERT_TRUE(progress());
    const auto shown = progress()->progress();
    ASSERT_TRUE(shown.retention30);
    // Only the ratings of graduated words count: today's, of which one was Again.
    const double graduated = static_cast<double>(shown.reviewedToday);
    EXPECT_GT(graduated, 1);
    EXPECT_DOUBLE_EQ(*shown.retention30, (graduated - 1) / graduated);
    EXPECT_EQ(progressText("streakLabel"), "Days in a row: 1");  // Tuesday to Saturday had none
    EXPECT_EQ(progressText("retentionLabel"),
              QString("Retention, last 30 days: %1%").arg(std::lround(*shown.retention30 * 100)));
}

}  // namespace
}  // namespace tessary::testing
