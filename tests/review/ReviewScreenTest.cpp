#include <QAbstractButton>
#include <QLabel>

#include "platform/ui/AlertController.h"
#include "platform/ui/StatusAlert.h"
#include "tests/review/ReviewFixture.h"

namespace tessary::testing {
namespace {

constexpr ReviewTime kDayStart = ReviewFixture::kStart - ReviewFixture::kStart % kSecondsPerDay;

std::size_t countOf(const CallLog& calls, const std::string& prefix) {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

TEST_F(ReviewFixture, TheMeaningIsHiddenUntilRevealedAndTheButtonsShowTheNextIntervals) {
    save(2);
    open();
    auto shown = state();
    EXPECT_TRUE(shown["open"].toBool());
    EXPECT_EQ(shown["new"].toInt(), 2);
    EXPECT_EQ(shown["due"].toInt(), 0);
    EXPECT_EQ(shown["card"].toObject()["word"].toString(), "word0");
    EXPECT_EQ(shown["card"].toObject()["type"].toString(), "noun");
    EXPECT_EQ(shown["card"].toObject()["phonetic"].toString(), "🇬🇧/uk0/ 🇺🇸/us0/");
    EXPECT_EQ(shown["card"].toObject()["example"].toString(), "Example 0.");
    EXPECT_FALSE(shown["revealed"].toBool());
    EXPECT_FALSE(control("meanLabel")->isVisible());
    EXPECT_TRUE(control("revealButton")->isVisible());
    for (const char* name : {"againButton", "hardButton", "goodButton", "easyButton"})
        EXPECT_FALSE(control(name)->isVisible()) << name;
    // The word is pronounced as the player does: the UK recording when no voice is set.
    EXPECT_EQ(calls, (CallLog{"playRecording(UKSOUND0)"}));

    // Ratings wait for the meaning.
    key(Qt::Key_3);
    EXPECT_EQ(ratingsLogged(), 0);

    // A click on the card reveals it.
    click(control("egLabel"));
    EXPECT_TRUE(screen->isRevealed());
    EXPECT_TRUE(control("meanLabel")->isVisible());
    EXPECT_EQ(text("meanLabel"), "meaning 0");
    EXPECT_FALSE(control("revealButton")->isVisible());
    EXPECT_EQ(text("againButton"), "Again\n1m");
    EXPECT_EQ(text("hardButton"), "Hard\n6m");
    EXPECT_EQ(text("goodButton"), "Good\n10m");
    EXPECT_EQ(text("easyButton"), "Easy\n16d");
    const auto intervals = state()["intervals"].toObject();
    EXPECT_EQ(intervals, (QJsonObject{{"again", "1m"}, {"hard", "6m"}, {"good", "10m"}, {"easy", "16d"}}));

    click(control("speakButton"));
    EXPECT_EQ(countOf(calls, "playRecording(UKSOUND0)"), 2u);

    click(control("easyButton"));
    EXPECT_EQ(ratingsLogged(), 1);
    shown = state();
    EXPECT_EQ(shown["card"].toObject()["word"].toString(), "word1");
    EXPECT_FALSE(shown["revealed"].toBool());
    EXPECT_EQ(shown["new"].toInt(), 1);

    // Enter reveals too, and the number keys rate.
    key(Qt::Key_Return);
    EXPECT_TRUE(screen->isRevealed());
    key(Qt::Key_1);
    EXPECT_EQ(ratingsLogged(), 2);
    // Word1 comes back in a minute; word0 in 16 days.
    shown = state();
    EXPECT_TRUE(shown["card"].isNull());
    EXPECT_EQ(shown["message"].toString(), "Nothing to review now");
    EXPECT_EQ(shown["detail"].toString(), "The next word is due at 09:01.");
}

TEST_F(ReviewFixture, AWholeDayOfReviewsOnAVirtualClock) {
    save(25);
    // Learners who set a higher retention see words more often; the default here.
    open();
    const ReviewTime dayEnd = kDayStart + kSecondsPerDay;
    int ratings = 0;
    int cardsShown = 0;
    while (now() < dayEnd) {
        const auto shown = state();
        if (shown["card"].isNull()) {
            // Nothing due: the screen wakes itself when the next word falls due.
            const auto next = clock.nextFireTime();
            if (!next || kStart + static_cast<ReviewTime>(*next) >= dayEnd) break;
            clock.advance(*next - clock.now());
            QCoreApplication::processEvents();
            ASSERT_FALSE(state()["card"].isNull()) << "woken with nothing to show at " << now();
            continue;
        }
        ++cardsShown;
        ASSERT_FALSE(shown["revealed"].toBool());
        ASSERT_FALSE(control("meanLabel")->isVisible());
        key(Qt::Key_Space);
        ASSERT_TRUE(screen->isRevealed());
        const auto intervals = state()["intervals"].toObject();
        EXPECT_EQ(text("goodButton"), "Good\n" + intervals["good"].toString());
        // Mostly good; now and then again or hard.
        const Qt::Key answer = ratings % 5 == 1 ? Qt::Key_1 : ratings % 7 == 3 ? Qt::Key_2 : Qt::Key_3;
        key(answer);
        ++ratings;
        ASSERT_EQ(ratingsLogged(), ratings);
        clock.advance(15);  // a card takes a while
        ASSERT_LT(ratings, 500) << "the day does not end";
    }
    // Twenty new words a day, each seen through its steps to a whole-day interval.
    EXPECT_EQ(reviews->introducedSince(kDayStart), 20u);
    EXPECT_GT(ratings, 40);
    EXPECT_EQ(reviews->dueCount(dayEnd - 1, dayEnd), 0u);
    EXPECT_EQ(reviews->freshCount(), 5u);
    EXPECT_EQ(countOf(calls, "playRecording("), static_cast<std::size_t>(cardsShown));
    const auto done = state();
    EXPECT_EQ(done["message"].toString(), "Nothing to review now");
    const QString detail = done["detail"].toString();
    EXPECT_TRUE(detail.startsWith("The next word is due ")) << detail.toStdString();
    EXPECT_TRUE(detail.endsWith("\n5 new words wait for tomorrow.")) << detail.toStdString();
    EXPECT_EQ(done["new"].toInt(), 0);

    // The next morning brings the rest of the new words.
    screen->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(closings, 1);
    clock.advance(static_cast<double>(dayEnd + 9 * 3600 - now()));
    screen = new ReviewViewController(services(), window.get());
    screen->present();
    EXPECT_EQ(state()["new"].toInt(), 5);
    EXPECT_FALSE(state()["card"].isNull());
}

TEST_F(ReviewFixture, TheDailyLimitAndRetentionAreTheLearnersOwn) {
    save(12);
    open();
    EXPECT_EQ(state()["new"].toInt(), 12);
    click(control("optionsButton"));
    auto* sheet = Overlay::shown<AlertController>(window.get());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->actionTitles(),
              (QStringList{"New words a day: 20", "Desired retention: 90%", "Daily reminder: off", "Cancel"}));
    ASSERT_TRUE(sheet->choose("New words a day: 20"));
    QCoreApplication::processEvents();
    sheet = Overlay::shown<AlertController>(window.get());
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->choose("5"));
    QCoreApplication::processEvents();
    EXPECT_EQ(defaults.integerValue("REVIEW_NEW_PER_DAY"), 5);
    EXPECT_EQ(state()["new"].toInt(), 5);

    click(control("optionsButton"));
    ASSERT_TRUE(Overlay::shown<AlertController>(window.get())->choose("Desired retention: 90%"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(Overlay::shown<AlertController>(window.get())->choose("80%"));
    QCoreApplication::processEvents();
    EXPECT_EQ(defaults.integerValue("REVIEW_RETENTION"), 80);
    // Easy on a new word: 15.69 days at 90%, 37.6 at 80%.
    key(Qt::Key_Space);
    EXPECT_EQ(text("easyButton"), "Easy\n1.3mo");
    // The player's keys stay as they were.
    EXPECT_EQ(defaults.values().size(), 2u);
}

TEST_F(ReviewFixture, AListSavedBeforeReviewsGetsItsCardsAwayFromTheWindow) {
    save(3);
    open(false);
    // The screen starts once the store says the worker has added the cards; it never waits for
    // it, and no timer asks meanwhile: the clock stands still.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state()["card"].isNull(); }, 5000));
    EXPECT_EQ(state()["new"].toInt(), 3);
    EXPECT_EQ(state()["card"].toObject()["word"].toString(), "word0");
    EXPECT_FALSE(reviews->preparing());
}

TEST_F(ReviewFixture, WithNoWordsItSaysSoAndDoneCloses) {
    open();
    const auto shown = state();
    EXPECT_TRUE(shown["card"].isNull());
    EXPECT_EQ(shown["message"].toString(), "No words to review");
    EXPECT_EQ(shown["detail"].toString(),
              "Add words to your remember list from the flash cards, then review them here.");
    key(Qt::Key_3);  // nothing to rate
    click(control("closeButton"));
    QCoreApplication::processEvents();
    EXPECT_EQ(closings, 1);
}

TEST_F(ReviewFixture, AWordDeletedWhileShownIsNotRatedAndTheNextComes) {
    save(2);
    open();
    ASSERT_EQ(state()["card"].toObject()["word"].toString(), "word0");
    words->remove(reviewWord(0));
    key(Qt::Key_Space);
    key(Qt::Key_3);
    auto* alert = Overlay::shown<StatusAlert>(window.get());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Not saved");
    EXPECT_EQ(alert->message(), "The word is no longer in the list.");
    EXPECT_EQ(ratingsLogged(), 0);
    EXPECT_EQ(state()["card"].toObject()["word"].toString(), "word1");
}

}  // namespace
}  // namespace tessary::testing
