/*
 * Drives the play screen through its own widgets, with mouse and key events sent to the window,
 * and checks the texts, geometry, call logs and drawn pixels that come of them. A typical test
 * writes its settings, calls make() with a JSON catalogue, then deliver() to let that catalogue
 * arrive, and fills `picks` with the zero-based entries the next swipes should bring. A swipe
 * starts a bounce that holds back later keys and the reveal timer, so tests call finishBounce()
 * before they look at what follows it. Bounces and the reveal run on a hand-driven ticker and
 * clock, while fades, alerts and first-run steps need real waiting. The tests without the fixture
 * check the text and screen-type functions alone.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <set>

#include "platform/ui/AlertController.h"
#include "platform/ui/AppFonts.h"
#include "Views/AttributedLabel.h"
#include "Views/CachedButton.h"
#include "Controllers/Play/CardScale.h"
#include "Controllers/Play/CardText.h"
#include "platform/ui/CoachMarks.h"
#include "tests/support/FakeCloudDatabase.h"
#include "tests/ui/InkBounds.h"
#include "Controllers/Play/FitLabel.h"
#include "Views/FrameTicker.h"
#include "tests/support/MemoryWordStore.h"
#include "Views/PaddingLabel.h"
#include "Controllers/Play/PlayViewController.h"
#include "tests/play/PlayHarness.h"
#include "core/PreferenceKeys.h"
#include "tests/support/RecordingOutlets.h"
#include "Views/SexyArcView.h"
#include "platform/ui/StatusAlert.h"
#include "Views/TextLabel.h"
#include "Utilities/Extentions/Contrast.h"
#include "tests/support/VirtualClock.h"
#include "platform/ui/WhatsNewSheet.h"

namespace tessary::testing {
namespace {

// Entries go from complete to bare, and tests rely on their places: `picks = {1}` means "data" and
// `{3}` means "bare". The capitals matter too: "Occur" and "To Happen" must reach the card in
// lower case, while the example keeps its capital.
const char* kCatalogue = R"json([
  {"id":"1","word":"Occur","type":"(v)","english_mean":"To Happen","japanese_mean":"起こる","eg":"Most accidents Occur at home.",
   "uk_pronun":"/əˈkɜː/","us_pronun":"/əˈkɜːr/"},
  {"id":"2","word":"data","type":"(prep)","english_mean":"facts","uk_pronun":"/ˈdeɪtə/"},
  {"id":"3","word":"notype","english_mean":"x","type":""},
  {"id":"4","word":"bare"}
])json";

// Adds the gestures and lookups the tests share to the harness, from which `player`, `window`,
// `clock`, `ticker`, `audio` and `picks` come.
class PlayScreenTest : public ::testing::Test, public PlayScreen {
protected:
    // Pans across the arc by `dx` points: a negative value goes right to left and brings the next
    // word, a positive one goes back. The whole path has to stay inside the window; with -120 it
    // runs from x 187 to 67.
    void dragArc(int dx) {
        const QPoint start(187, 420);
        QTest::mousePress(handle(), Qt::LeftButton, {}, start);
        // The drag goes in six steps, 5 ms apart, so that the view sees a movement and not just a
        // press and a distant release. For -120 the steps are 20 points each, and the last already
        // lies where the button is released.
        for (int i = 1; i <= 6; ++i) QTest::mouseMove(handle(), start + QPoint(dx * i / 6, 0), 5);
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, start + QPoint(dx, 0));
    }
    // The click goes to the window at the middle of `w`, not to `w` itself, so it has to find its
    // view as a real one does; a view covered by another would not get it.
    void click(QWidget* w) { QTest::mouseClick(handle(), Qt::LeftButton, {}, centreOf(w)); }
    QString word() { return player->wordLabel()->text(); }
    // The what's-new sheet, once shown (it may take a few turns to be made).
    WhatsNewSheet* shownSheet() {
        // Stays null if three seconds pass without a sheet, so callers assert on the result before
        // using it. The assignment inside the lambda both keeps the pointer and serves as the
        // condition.
        WhatsNewSheet* sheet = nullptr;
        (void)QTest::qWaitFor([&] { return (sheet = Overlay::shown<WhatsNewSheet>(window.get())); }, 3000);
        return sheet;
    }
    // The views that are hidden while the catalogue loads and appear together with the first card.
    // The word label is left out because it shows the loading text in the meantime.
    std::vector<QWidget*> sevenViews() {
        return {player->languageLabel(), player->typeLabel(),  player->meanLabel(), player->phoneticLabel(),
                player->speakButton(),   player->saveButton(), player->egLabel()};
    }
};

// Passes reads to a fake database, telling the test when the catalogue read starts.
class WatchedDatabase final : public CloudDatabase {
public:
    // Holds `inner` by reference, so the fake must outlive this object. The reads still reach it,
    // which is why the test can go on counting them there.
    WatchedDatabase(FakeCloudDatabase& inner, std::function<void()> onRead)
        : inner_(inner), onRead_(std::move(onRead)) {}
    // Calls the hook before passing the request on, so what the test records is the state of the
    // screen at the moment the read begins.
    std::shared_ptr<DatabaseReference> rootReference() override {
        onRead_();
        return inner_.rootReference();
    }

private:
    FakeCloudDatabase& inner_;
    std::function<void()> onRead_;
};

// The order held here is the audio session first, then settings and banner, then the catalogue
// read, and only after it the tap targets and the remaining views.
TEST_F(PlayScreenTest, LoadRunsItsStepsInOrder) {
    // Must differ from the language used when nothing is stored, which is English: only then does
    // an engine language of "JP" prove that the settings have been read.
    defaults.setString(PrefKey::language, "JP");
    std::vector<std::string> steps;
    // Filled in once the controller exists. The hooks capture the variable by reference, so they
    // see the finished pointer when the load calls them.
    PlayViewController* screen = nullptr;
    // What the screen has made so far, read without making anything.
    auto made = [&](const char* step) {
        // Each line is the step's name followed by a mark for everything that exists by then, so
        // one comparison of strings checks both the order of the steps and what each could rely
        // on.
        std::string line = step;
        line += screen->engine().language() == "JP" ? " settings" : "";
        line += screen->banner() ? " banner" : "";
        line += screen->findChild<QPushButton*>("saveButton") ? " taps" : "";
        line += screen->menuButton() ? " views" : "";
        steps.push_back(line);
    };
    WatchedDatabase watched(database, [&] { made("read:"); });
    // The controller is put together by hand here so that the watched database and the audio hook
    // are among its services before anything loads.
    PlayViewController::Services services{
        .defaults = defaults, .notifications = center, .scheduler = clock, .database = watched, .store = store};
    services.prepareAudioSession = [&] { made("audio:"); };
    auto owner = std::make_unique<PlayViewController>(std::move(services));
    screen = owner.get();
    EXPECT_TRUE(steps.empty()) << "nothing runs before the screen is shown";
    screen->loadViewIfNeeded();
    made("after:");
    screen->loadViewIfNeeded();  // once only

    // The list is compared whole, so a second load that did its work again would show up as extra
    // lines.
    EXPECT_EQ(steps,
              (std::vector<std::string>{"audio:", "read: settings banner", "after: settings banner taps views"}));
    EXPECT_EQ(database.rootReferences, 1);
    // The language label already follows the stored setting while the word label still shows the
    // loading text: settings do not wait for the catalogue.
    EXPECT_EQ(screen->languageLabel()->text(), "🇯🇵 Japanese");
    EXPECT_EQ(screen->wordLabel()->text(), "Updating new words...");
}

TEST_F(PlayScreenTest, LoadingLookThenTheWelcomeCard) {
    make(kCatalogue);
    EXPECT_EQ(word(), "Updating new words...");
    EXPECT_TRUE(player->sexyArcView()->isVisible());
    EXPECT_TRUE(player->menuButton()->isVisible());
    for (QWidget* w : sevenViews()) EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(player->bottomBanner()->height(), 50);
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, hence the added one.
    // In a window 667 high, a banner of 50 covers rows 617 to 666.
    EXPECT_EQ(player->bottomBanner()->geometry().bottom() + 1, window->height());

    deliver();
    for (QWidget* w : sevenViews()) EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(word(), "hello");
    EXPECT_EQ(player->typeLabel()->text(), "verb");
    EXPECT_EQ(player->phoneticLabel()->attributedText().text(), "🇬🇧/heˈləʊ/ 🇺🇸/heˈloʊ/");
    EXPECT_EQ(player->meanLabel()->text(), "used when meeting or greeting someone");
    EXPECT_EQ(player->egLabel()->text(), "Hello, welcome to Lexivale. Swipe right to left to let's start.");
    EXPECT_EQ(player->languageLabel()->text(), "🇺🇸 English");
    EXPECT_EQ(player->wordLabel()->geometry().top(), 140);
    EXPECT_EQ(player->wordLabel()->font().family(), "Open Sans");
    // The harness makes a user who is past the first run unless told otherwise, and such a user
    // gets no coach marks.
    EXPECT_EQ(Overlay::shown<CoachMark>(window.get()), nullptr);
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test that leaves open which recording is played.
    EXPECT_EQ(audio.back().rfind("playRecording(", 0), 0u) << audio.back();
}

TEST_F(PlayScreenTest, FieldsBecomeCardText) {
    make(kCatalogue);
    deliver();
    // Takes the four entries in catalogue order, so that each card also has to clear what the one
    // before it left behind.
    picks = {0, 1, 2, 3};
    struct Expect {
        const char* word;
        const char* type;  // nullptr: tag hidden
        const char* phonetic;
        const char* meaning;
        const char* example;
    };
    const Expect cards[] = {
        {"occur", "verb", "🇬🇧/əˈkɜː/ 🇺🇸/əˈkɜːr/", "to happen", "Most accidents Occur at home."},
        {"data", "prep", "", "facts", ""},  // no US spelling: the line is cleared
        {"notype", "", "", "x", ""},        // an empty type: an empty, visible tag
        {"bare", nullptr, "", "", ""},
    };
    for (const auto& c : cards) {
        // Direction::right asks for the next word, as the right arrow key or a drag from right to
        // left does. Going straight to the engine lets the cards follow one another without
        // finishing a bounce in between.
        player->engine().swipe(Direction::right);
        EXPECT_EQ(word(), c.word);
        EXPECT_EQ(player->typeLabel()->isVisible(), c.type != nullptr) << c.word;
        if (c.type) {
            EXPECT_EQ(player->typeLabel()->text(), c.type) << c.word;
        }
        const auto& shown = player->phoneticLabel()->attributedText();
        // With no attributed text the plain text is compared instead, so the line passes as empty
        // only when both are. "data" comes right after "occur", so phonetics left over from that
        // card would be caught here.
        EXPECT_EQ(shown.isEmpty() ? player->phoneticLabel()->text() : shown.text(), c.phonetic) << c.word;
        EXPECT_EQ(player->meanLabel()->text(), c.meaning) << c.word;
        EXPECT_EQ(player->egLabel()->text(), c.example) << c.word;
    }
    // A word without a type hides the tag; the next one with a type shows it again.
    picks = {0};
    // The card on show is "bare", whose tag is hidden; entry 0 has a type, so the tag must come
    // back.
    player->engine().swipe(Direction::right);
    EXPECT_TRUE(player->typeLabel()->isVisible());
}

TEST_F(PlayScreenTest, PartOfSpeechAndPhoneticRules) {
    // Brackets are dropped even when only one is there, and the short forms n, v, adj and adv are
    // spelt out. Anything else comes through unchanged, as "prep" does, and the match is
    // case-sensitive: "N" stays "N".
    const std::pair<const char*, const char*> types[] = {
        {"(n)", "noun"},    {"v", "verb"}, {"(adj)", "adjective"}, {"adv", "adverb"},
        {"(prep)", "prep"}, {"N", "N"},    {"(v", "verb"},         {"", ""},
    };
    for (auto [type, shown] : types) {
        Word w;
        w.setType(type);
        EXPECT_EQ(partOfSpeechText(&w), QString(shown)) << type;
    }
    // No word gives no value, while an empty type gives an empty string. The card needs the two
    // kept apart: one hides the tag, the other leaves it visible and empty.
    EXPECT_EQ(partOfSpeechText(nullptr), std::nullopt);
    Word w;
    w.setPuk("/a/");
    // One spelling is not enough: the line is made only when both the UK and the US one are there.
    // The same rule leaves the line of "data" empty on the card.
    EXPECT_EQ(phoneticText(&w), std::nullopt);
    w.setPus("/b/");
    EXPECT_EQ(phoneticText(&w), QString("🇬🇧/a/ 🇺🇸/b/"));
    w.setName("Hello");
    EXPECT_EQ(nameText(&w), "hello");
}

TEST_F(PlayScreenTest, APanOnTheArcChangesTheCardAndMasksUntilTheReveal) {
    defaults.setBool(PrefKey::nameHide, true);
    defaults.setBool(PrefKey::meanHide, true);
    // Counted in seconds from the swipe, bounce included; the reveal time checked below is worked
    // out from it.
    defaults.setInteger(PrefKey::hideTime, 2);
    make(kCatalogue);
    deliver();
    dragArc(-120);  // right to left: the next word
    EXPECT_EQ(word(), "occur");
    // Taken while the name is masked, to be compared after the reveal: covering a text must not
    // shift it.
    const QRect before = player->wordLabel()->geometry();
    EXPECT_EQ(player->engine().previousArray().size(), 1u);
    // The grab is indexed with points of the window, which are the same as pixels while the device
    // pixel ratio is 1.
    QImage shot = window->grab().toImage();
    EXPECT_EQ(shot.pixel(centreOf(player->wordLabel())), qRgb(255, 255, 255)) << "the name is masked";
    EXPECT_TRUE(player->cardState()["wordCovered"].toBool());
    // The phonetic line has no hide setting here, so its staying uncovered shows that the masks
    // are independent.
    EXPECT_FALSE(player->cardState()["phoneticCovered"].toBool());
    EXPECT_TRUE(player->cardState()["meaningCovered"].toBool());
    EXPECT_TRUE(player->sexyArcView()->isBounced());

    finishBounce();  // 0.4 s of frames, then the reveal timer
    // The timer gets what the bounce has left of the hide time: 2 s less 0.4 s is 1.6 s. The
    // tolerance is there for floating-point subtraction.
    EXPECT_NEAR(clock.requestedIntervals().back(), 1.6, 1e-9);
    clock.advance(1.6);
    // The reveal timer runs on the virtual clock, but the fade it starts runs in real time, so
    // only real waiting finishes it; 450 ms leaves 150 to spare.
    QTest::qWait(450);  // the 0.3 s fade
    EXPECT_FALSE(player->cardState()["wordCovered"].toBool());
    EXPECT_EQ(player->wordLabel()->geometry(), before) << "masking never moves the text";

    dragArc(120);  // left to right: back
    EXPECT_EQ(word(), "hello");
}

// The card's colour as drawn, where no text lies: the band between the word and the top.
QColor cardColourDrawn(QWidget* window, PlayViewController* player) {
    const QImage shot = window->grab().toImage();
    // A negative y steps out of the label upwards: with its top 140 rows down the window, the
    // pixel read lies on row 110, where only the card's colour is drawn.
    const QPoint spot = player->wordLabel()->mapTo(window, QPoint(player->wordLabel()->width() / 2, -30));
    return QColor(shot.pixel(spot));
}

// Checks the colour the arc reports as well as the pixels, since a colour that is worked out but
// not painted would pass on the first alone.
TEST_F(PlayScreenTest, TheHighContrastLookDarkensEveryCardAndTheMasksStillHide) {
    defaults.setBool(LookKey::highContrast, true);
    defaults.setBool(PrefKey::nameHide, true);
    // Long enough that the name is still masked once the bounce is over, so the loop can look at
    // the mask on a settled card.
    defaults.setInteger(PrefKey::hideTime, 8);
    make(kCatalogue);
    deliver();
    EXPECT_GE(contrastRatio(cardColourDrawn(window.get(), player), Qt::white), kCardTextContrast) << "the welcome card";
    for (int swipe = 0; swipe < 12; ++swipe) {
        dragArc(-120);
        finishBounce();
        SexyArcView* arc = player->sexyArcView();
        // The arc's palette keeps its ordinary colour even in the high-contrast look; only the
        // colours the view derives from it are darkened. The expected value is therefore worked
        // out from the palette of each card.
        const QColor palette = QColor::fromRgb(QRgb(0xFF000000u | arc->arc().colors().card));
        EXPECT_EQ(arc->primaryColor(), darkenedForWhiteText(palette));
        EXPECT_EQ(cardColourDrawn(window.get(), player), arc->primaryColor());
        EXPECT_GE(contrastRatio(arc->primaryColor(), Qt::white), kCardTextContrast);
        EXPECT_GE(contrastRatio(arc->surroundColor(), Qt::white), kCardTextContrast);
        const QImage shot = window->grab().toImage();
        // The mask has to stay pure white on the darkened card: the look changes the card's
        // colours, not the cover over the text.
        EXPECT_EQ(shot.pixel(centreOf(player->wordLabel())), qRgb(255, 255, 255)) << "the name is masked";
    }

    // Turned off, the card shows its palette colour again at once.
    defaults.setBool(LookKey::highContrast, false);
    // The setting is written before it is announced, so the screen finds the new value when it
    // handles the notification. No swipe follows: the current card has to change by itself.
    center.post(AppKey::didChangeLook);
    SexyArcView* arc = player->sexyArcView();
    EXPECT_EQ(arc->primaryColor(), QColor::fromRgb(QRgb(0xFF000000u | arc->arc().colors().card)));
    EXPECT_EQ(cardColourDrawn(window.get(), player), arc->primaryColor());
}

// Each hide setting masks its own line of the next card, and only that line.
class HideSetting : public PlayScreenTest, public ::testing::WithParamInterface<int> {
protected:
    // True when the label's background, as drawn in the window, is white: its top and bottom
    // rows, which the text does not reach (colour emoji in the line stay visible).
    bool whiteBehind(const QImage& shot, QWidget* label) {
        // The label's frame is moved into window coordinates because the picture is of the whole
        // window.
        const QRect area(label->mapTo(window.get(), QPoint(0, 0)), label->size());
        for (int y : {area.top(), area.bottom()})
            for (int x = area.left(); x <= area.right(); ++x)
                if (shot.pixel(x, y) != qRgb(255, 255, 255)) return false;
        return true;
    }
};

// Each of the three lines is checked for every setting, so a setting that masks too much fails
// just as one that masks nothing does.
TEST_P(HideSetting, MasksItsOwnLineOnly) {
    // The parameter is an index into this array, `covered`, `lines` and the names in
    // hiddenPartName(), which all keep the order name, pronunciation, meaning. A new part has to
    // go to the same place in each, and into the list of values below.
    const std::string_view keys[] = {PrefKey::nameHide, PrefKey::pronHide, PrefKey::meanHide};
    const char* covered[] = {"wordCovered", "phoneticCovered", "meaningCovered"};
    const int hidden = GetParam();
    defaults.setBool(keys[hidden], true);
    defaults.setInteger(PrefKey::hideTime, 2);
    make(kCatalogue);
    deliver();
    dragArc(-120);
    // The first entry has a name, both phonetic spellings and a meaning, so all three lines have
    // something to mask.
    ASSERT_EQ(word(), "occur");
    QWidget* lines[] = {player->wordLabel(), player->phoneticLabel(), player->meanLabel()};
    const QImage shot = window->grab().toImage();
    for (int part = 0; part < 3; ++part) {
        SCOPED_TRACE(covered[part]);
        // An empty label has no pixels to look at, and whiteBehind() would answer true for it, so
        // that case is ruled out first.
        ASSERT_FALSE(lines[part]->rect().isEmpty());
        EXPECT_EQ(player->cardState()[covered[part]].toBool(), part == hidden);
        // The state the card reports and the pixels it draws are checked separately, so neither
        // can be right without the other.
        EXPECT_EQ(whiteBehind(shot, lines[part]), part == hidden);
    }
}

// Names the test runs by part instead of by number, as in
// Parts/HideSetting.MasksItsOwnLineOnly/Name. GoogleTest takes only letters, digits and
// underscores here, and each name must be different.
std::string hiddenPartName(const ::testing::TestParamInfo<int>& info) {
    const char* names[] = {"Name", "Pronunciation", "Meaning"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Parts, HideSetting, ::testing::Values(0, 1, 2), hiddenPartName);

// Right and Space bring the next word, Left goes back and Return replays the recording. A swipe
// key pressed during a bounce is held until the bounce ends.
TEST_F(PlayScreenTest, KeysRunTheSamePaths) {
    make(kCatalogue);
    deliver();
    picks = {1};
    QTest::keyClick(handle(), Qt::Key_Right);
    EXPECT_EQ(word(), "data");
    EXPECT_TRUE(player->sexyArcView()->isBounced());
    QTest::keyClick(handle(), Qt::Key_Left);  // waits: the bounce is still running
    EXPECT_EQ(word(), "data");
    finishBounce();
    // The held key is acted on after the bounce, and processing events gives it its turn before
    // the word is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(word(), "hello") << "the waiting key turns the card once the bounce ends";
    // The held key's own swipe has started a second bounce, which must end as well before the next
    // keys can act at once.
    finishBounce();
    QCoreApplication::processEvents();
    audio.clear();
    QTest::keyClick(handle(), Qt::Key_Return);
    // The log was cleared just before, so a size of one shows that Return plays the word once and
    // does nothing else that is logged.
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(audio[0].rfind("playRecording(", 0), 0u);
    picks = {0};
    QTest::keyClick(handle(), Qt::Key_Space);
    EXPECT_EQ(word(), "occur");
    finishBounce();
    QCoreApplication::processEvents();

    // Keys pressed during one bounce: at most one waits.
    const std::size_t before = player->engine().previousArray().size();
    // Of the five presses, the first swipes at once and the other four fall within its bounce. One
    // of those is kept and three are dropped, which makes two swipes, and each needs its bounce
    // finished below.
    QTest::keyClick(handle(), Qt::Key_Right);
    for (int i = 0; i < 4; ++i) QTest::keyClick(handle(), Qt::Key_Right);
    finishBounce();
    QCoreApplication::processEvents();
    finishBounce();
    QCoreApplication::processEvents();
    // Each swipe adds the card it leaves to the history, so the growth by two counts the swipes.
    // Had every press been queued, it would go on growing with each bounce.
    EXPECT_EQ(player->engine().previousArray().size(), before + 2);
    EXPECT_FALSE(player->sexyArcView()->isBounced());
}

TEST_F(PlayScreenTest, TapsOnTheWordAndSpeakerReplay) {
    make(kCatalogue);
    deliver();
    picks = {3};
    // This entry has only an id and a word, so a replay falls back on speech, and the log can be
    // compared exactly.
    player->engine().swipe(Direction::right);  // "bare": no recordings, spoken
    audio.clear();
    click(player->wordLabel());
    click(player->speakButton());
    EXPECT_EQ(audio, (CallLog{"speak(bare,UK)", "speak(bare,UK)"}));
    // Dragging from the word label is a pan of the arc, not a tap.
    audio.clear();
    const QPoint start = centreOf(player->wordLabel());
    QTest::mousePress(handle(), Qt::LeftButton, {}, start);
    for (int i = 1; i <= 6; ++i) QTest::mouseMove(handle(), start - QPoint(20 * i, 0), 5);
    QTest::mouseRelease(handle(), Qt::LeftButton, {}, start - QPoint(120, 0));
    // The history holds the welcome card, left by the first swipe, and "bare", left by this pan.
    EXPECT_EQ(player->engine().previousArray().size(), 2u);
    // Had the release also counted as a tap on the label, "bare" would have been spoken again.
    EXPECT_EQ(std::count(audio.begin(), audio.end(), "speak(bare,UK)"), 0);
}

TEST_F(PlayScreenTest, LanguagePickerStoresAndPosts) {
    make(kCatalogue);
    deliver();
    // Entry 0 has a Japanese meaning, so the change of language can be seen on the card.
    picks = {0};
    player->engine().swipe(Direction::right);
    int posts = 0;
    auto token = center.addObserver(AppKey::didUpdateSetting, [&] { ++posts; });

    click(player->languageLabel());
    auto* sheet = Overlay::shown<AlertController>(window.get());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "🙈");
    EXPECT_EQ(sheet->message(), "Choose a language");
    EXPECT_EQ(sheet->actionTitles(),
              (QStringList{"Cancel", "🇺🇸 English", "🇻🇳 Vietnamese", "🇯🇵 Japanese", "🇰🇷 Korean", "🇨🇳 Chinese"}));
    // The sheet's buttons are found by object name, which is the same as the title they show.
    QTest::mouseClick(sheet->findChild<QPushButton*>("Cancel"), Qt::LeftButton);
    EXPECT_EQ(posts, 0);
    // Cancelling must leave the key unset, not store the language in use: no value at all is
    // expected here, which a comparison with the default language would not tell apart.
    EXPECT_FALSE(defaults.valueForKey(PrefKey::language));

    click(player->languageLabel());
    // Looked up again because the earlier pointer belongs to the sheet that was cancelled.
    sheet = Overlay::shown<AlertController>(window.get());
    ASSERT_TRUE(sheet);
    QTest::mouseClick(sheet->findChild<QPushButton*>("🇯🇵 Japanese"), Qt::LeftButton);
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(defaults.stringValue(PrefKey::language), "JP");
    EXPECT_EQ(player->languageLabel()->text(), "🇯🇵 Japanese");
    // The card on show takes the new meaning at once, with no swipe in between.
    EXPECT_EQ(player->meanLabel()->text(), "起こる");

    // The same language again still stores and posts.
    player->chooseLanguage("JP");
    // The count goes from 1 to 2: the post does not depend on whether the value changed.
    EXPECT_EQ(posts, 2);
}

TEST_F(PlayScreenTest, SaveShowsAddedAndStores) {
    make(kCatalogue);
    deliver();
    audio.clear();
    click(player->saveButton());
    // Both the calls and their order are fixed: the tap is felt first and the word is stored after
    // it. The stored word keeps its capital, although the card shows "hello".
    EXPECT_EQ(audio, (CallLog{"impact", "add(Hello)"}));
    auto* alert = Overlay::shown<StatusAlert>(window.get());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Added");
    EXPECT_EQ(alert->message(), "We recommend you add more words to Remember list.");
    // Nobody dismisses the alert: it has to go by itself, in real time, within three seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Overlay::shown<StatusAlert>(window.get()); }, 3000));
}

// One null among the entries spoils the whole catalogue: the sound entry "a" before it is not used
// either, and the screen stays as it was while loading.
TEST_F(PlayScreenTest, MalformedCatalogueKeepsTheLoadingLookAndTheArcLive) {
    make(R"([{"word":"a"},null])");
    deliver();
    EXPECT_EQ(word(), "Updating new words...");
    EXPECT_FALSE(player->engine().catalogueArrived());
    dragArc(-120);
    EXPECT_EQ(word(), "");  // the empty card of a swipe with no words
    EXPECT_TRUE(player->sexyArcView()->isBounced());
}

// The order of a first run: the sheet, then its button, then the welcome card, then three coach
// marks one after another. The catalogue has arrived by the time the sheet shows, yet the card
// waits for the button.
TEST_F(PlayScreenTest, FirstRunSheetWelcomeCardAndCoachMarks) {
    make(kCatalogue, /*onboarded=*/false);
    deliver();
    auto* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), "What's new");
    EXPECT_EQ(sheet->itemTitles(), (QStringList{"Fastest learning", "22.000+ academic words", "Multilanguages"}));
    EXPECT_EQ(sheet->buttonTitle(), "Let's start");
    EXPECT_EQ(word(), "Updating new words...") << "nothing else happens until the button";
    EXPECT_FALSE(defaults.boolForKey("onboard_completed"));

    QTest::mouseClick(sheet->button(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return word() == "hello"; }, 3000));
    EXPECT_TRUE(defaults.boolForKey("onboard_completed"));
    // The instruction flag is already set when the card appears, before any coach mark has been
    // dismissed.
    EXPECT_TRUE(defaults.boolForKey("instruction_completed"));

    const char* expected[][2] = {
        {"Meaning language", "languageLabel"}, {"Your favorite words", "saveButton"}, {"Pronunciation", "wordLabel"}};
    for (int i = 0; i < 3; ++i) {
        // Starts from null on each turn, so a mark found earlier cannot pass for the next one if
        // the wait runs out.
        CoachMark* mark = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (mark = Overlay::shown<CoachMark>(window.get())); }, 2000)) << i;
        EXPECT_EQ(mark->primaryText(), expected[i][0]);
        EXPECT_EQ(mark->target()->objectName(), expected[i][1]);
        // The first is dismissed on its target, the others elsewhere: both move on.
        if (i == 0)
            QTest::mouseClick(mark, Qt::LeftButton, {}, mark->targetRect().center().toPoint());
        else
            mark->clickOutsideTarget();
        // Gives the dismissed mark time to go, so that the next turn finds its successor and not
        // the same mark again.
        QTest::qWait(250);
    }
    EXPECT_EQ(Overlay::shown<CoachMark>(window.get()), nullptr);
}

// The first run from the keyboard: the sheet's button has the focus, and the coach marks move on
// with Return or Space; meanwhile the player's own keys wait.
TEST_F(PlayScreenTest, TheFirstRunGoesOnFromTheKeyboard) {
    make(kCatalogue, /*onboarded=*/false);
    deliver();
    auto* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    // Without the focus on the button, the Return sent to the window below would not press it.
    EXPECT_TRUE(sheet->button()->hasFocus());
    QTest::keyClick(handle(), Qt::Key_Right);  // not a swipe under the sheet
    EXPECT_EQ(word(), "Updating new words...");
    QTest::keyClick(handle(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return word() == "hello"; }, 3000));
    EXPECT_TRUE(defaults.boolForKey("onboard_completed"));
    // Three marks and three different keys: Escape moves on just as Return and Space do.
    for (int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape}) {
        CoachMark* mark = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (mark = Overlay::shown<CoachMark>(window.get())); }, 2000)) << key;
        QTest::keyClick(handle(), Qt::Key_Right);
        EXPECT_EQ(word(), "hello") << "a swipe under the coach mark";
        QTest::keyClick(handle(), Qt::Key(key));
        QTest::qWait(250);
        // Either the next mark or none at all will do, which lets the same check serve for the
        // last of the three.
        EXPECT_NE(Overlay::shown<CoachMark>(window.get()), mark) << key;
    }
    EXPECT_EQ(Overlay::shown<CoachMark>(window.get()), nullptr);
    picks = {1};
    QTest::keyClick(handle(), Qt::Key_Right);
    EXPECT_EQ(word(), "data") << "the player's keys are back";
}

// Making the sheet ahead is split so that no step holds up a frame: between making its contents
// and laying them out (each takes milliseconds) the window's timers get a turn. A call posted
// from a posted call would run first, and the two steps would make one long block.
// Calls `look` before the application delivers each timer event, for as long as it lives.
class TimerEventWatch final : public QObject {
public:
    explicit TimerEventWatch(std::function<void()> look) : look_(std::move(look)) {
        // A filter on the application object sees the events of the main thread's objects before
        // their receivers do, so `look_` runs ahead of the step the timer is about to start.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TimerEventWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer) look_();
        // Hands the event on to its receiver: the watch only looks and must not hold back the
        // steps it observes.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> look_;
};

TEST_F(PlayScreenTest, TheFirstRunSheetsContentsAreLaidOutInATurnOfTheirOwn) {
    // The stages in the order they are reached: no sheet, a sheet without contents, contents not
    // yet laid out, contents that fill the window.
    enum Seen { nothing, sheet, contents, laidOut };
    std::set<Seen> seen;
    // Tells how far the sheet has got by looking for its parts, without making any. It also
    // answers `nothing` while there is no window, because the watch below starts before make().
    auto look = [&] {
        const auto sheets = window ? window->findChildren<WhatsNewSheet*>() : QList<WhatsNewSheet*>{};
        if (sheets.isEmpty()) return nothing;
        auto* content = sheets[0]->findChild<QWidget*>("whatsNewContent");
        if (!content) return sheet;
        // The contents count as laid out once their layout covers the window exactly; until then
        // the layout still has some other geometry.
        return content->layout()->geometry() == window->rect() ? laidOut : contents;
    };
    // The app's own loop, as main() runs it, looked at before each timer event it delivers:
    // the first run's steps are timer events, so a step of their own shows as a look between
    // them however quick each is (a timer of the test's own can miss a step of under its period).
    QEventLoop loop;
    // In place before make(), so that no early stage goes by unseen. A set is enough because only
    // whether a stage was seen matters, not how often.
    TimerEventWatch watch([&] { seen.insert(look()); });
    QTimer turns;
    turns.setInterval(1);
    turns.setTimerType(Qt::PreciseTimer);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        // Ends the loop as soon as the last stage is reached, so the test takes no longer than the
        // steps themselves.
        if (look() == laidOut) loop.quit();
    });
    // Stops the loop if the sheet is never laid out, so that the assertion after it fails instead
    // of the test hanging.
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    make(kCatalogue, /*onboarded=*/false);
    turns.start();
    loop.exec();
    ASSERT_EQ(look(), laidOut);
    // Seeing this stage before a timer event means the event loop had a turn between making the
    // contents and laying them out.
    EXPECT_TRUE(seen.count(contents)) << "the contents were made and laid out in one turn";
}

// The sheet is made while the catalogue loads, hidden, and that one is shown when it arrives;
// a catalogue that comes first, or a user past the first run, gets no second sheet.
TEST_F(PlayScreenTest, TheFirstRunSheetIsMadeWhileTheCatalogueLoads) {
    // Looks at `window` afresh on each call, so the same lambda serves for the windows made later
    // in the test.
    auto sheets = [&] { return window->findChildren<WhatsNewSheet*>(); };
    make(kCatalogue, /*onboarded=*/false);
    // A sheet alone is not enough: its button comes with the contents, so waiting for that too
    // means the sheet is really ready.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheets().size() == 1 && sheets()[0]->button(); }, 3000));
    // A QPointer turns null if the sheet is deleted, so the comparison after delivery cannot match
    // a new sheet that happens to lie at the old address.
    QPointer<WhatsNewSheet> made = sheets()[0];
    EXPECT_FALSE(made->isVisible());
    EXPECT_EQ(Overlay::shown<WhatsNewSheet>(window.get()), nullptr);
    // Leaves time for a second sheet to be made by mistake before they are counted.
    QTest::qWait(50);
    EXPECT_EQ(sheets().size(), 1);
    deliver();
    EXPECT_EQ(Overlay::shown<WhatsNewSheet>(window.get()), made.data());
    EXPECT_EQ(sheets().size(), 1);
    // The old screen goes before the settings are replaced and another one is made.
    window.reset();

    // Arriving before anything was made ahead: made then, and shown once ready.
    defaults = InMemoryUserDefaults{};
    make(kCatalogue, false);
    // Follows make() with no wait in between, so the catalogue arrives before the sheet has had
    // its turn to be made.
    deliver();
    EXPECT_TRUE(shownSheet());
    QTest::qWait(50);
    EXPECT_EQ(sheets().size(), 1);
    window.reset();

    make(kCatalogue, /*onboarded=*/true);
    QTest::qWait(50);
    // Checked both before and after delivery, since a sheet could be made at either moment.
    EXPECT_TRUE(sheets().isEmpty());
    deliver();
    EXPECT_TRUE(sheets().isEmpty());
    EXPECT_EQ(word(), "hello");
}

TEST_F(PlayScreenTest, SmallScreensGetOpenSansInTheSheet) {
    // The system's family may be Open Sans itself; the sizes tell the two apart all the same.
    struct Case {
        int height;
        QString family;
        int subtitlePixels;
    };
    // The heights are two that the screen types know: 1136 for the iPhone 5 group, which gets Open
    // Sans and the smaller subtitle, and 1334 for the iPhone 6 group, which gets the system's
    // font.
    const Case cases[] = {{1136, "Open Sans", 13}, {1334, systemFont(30, QFont::DemiBold).family(), 17}};
    for (const auto& [height, family, subtitlePixels] : cases) {
        defaults = InMemoryUserDefaults{};
        make(kCatalogue, false, QSize(375, height));
        deliver();
        auto* sheet = shownSheet();
        ASSERT_TRUE(sheet);
        auto* title = sheet->findChild<QLabel*>("whatsNewTitle");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->font().family(), family) << height;
        const auto labels = sheet->findChildren<QLabel*>();
        // The subtitle is picked out by how its text begins, and the size has to belong to that
        // same label; another label of 13 or 17 pixels does not count.
        const bool subtitleSized = std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
            return label->text().startsWith("This is the fastest") && label->font().pixelSize() == subtitlePixels;
        });
        EXPECT_TRUE(subtitleSized) << height;
        window.reset();
    }
}

// Builds a one-word catalogue in JSON from plain field values.
std::string oneWord(const std::string& name, const std::string& meaning, const std::string& example,
                    const std::string& phonetic = "/a/", const std::string& type = "(n)") {
    // Escapes only quotes and backslashes, so the values must hold no line breaks or other control
    // characters, which JSON does not allow bare in a string. A value of a"b comes out as "a\"b";
    // UTF-8 passes through as it is.
    auto quoted = [](const std::string& text) {
        std::string out = "\"";
        for (char c : text) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    };
    // One phonetic text serves for both spellings, because the card shows the line only when both
    // are there.
    return "[{\"id\":\"1\",\"word\":" + quoted(name) + ",\"type\":" + quoted(type) +
           ",\"english_mean\":" + quoted(meaning) + ",\"eg\":" + quoted(example) +
           ",\"uk_pronun\":" + quoted(phonetic) + ",\"us_pronun\":" + quoted(phonetic) + "}]";
}

TEST_F(PlayScreenTest, MeaningAndExampleWrapAtThreeHundredPoints) {
    const std::string longMeaning =
        "a formal statement of the meaning of a word or phrase, long enough that it cannot fit on one line";
    const std::string longExample =
        "The dictionary gives several definitions of the word, each with an example of how it is used today.";
    make(oneWord("definition", longMeaning, longExample).c_str());
    deliver();
    player->engine().swipe(Direction::right);
    QCoreApplication::processEvents();
    // The height of one line, so that "wraps" can be put as at least two of them whatever the
    // font's exact measures are.
    const qreal meanLine = QFontMetricsF(player->meanLabel()->font()).lineSpacing();
    for (QWidget* label : std::initializer_list<QWidget*>{player->meanLabel(), player->egLabel()}) {
        EXPECT_EQ(label->width(), 300) << label->objectName().toStdString() << " uses the whole width it may";
        EXPECT_EQ(label->geometry().center().x(), player->sexyArcView()->rect().center().x());
        EXPECT_GE(label->height(), 2 * meanLine) << label->objectName().toStdString() << " wraps";
    }
    // bottom() + 1 is the first row below the phonetic line; the meaning starts 10 points further
    // down.
    EXPECT_EQ(player->meanLabel()->y(), player->phoneticLabel()->geometry().bottom() + 1 + 10);
    // The example is placed from below, ending 10 points above the save button, so a longer one
    // grows upwards towards the meaning.
    EXPECT_EQ(player->egLabel()->geometry().bottom() + 1 + 10, player->saveButton()->y());

    // A short meaning is as wide as its one line, still centred under the word.
    player->showMeaning(std::string("short"));
    QCoreApplication::processEvents();
    EXPECT_LT(player->meanLabel()->width(), 300);
    // A text that needs less than 300 points takes just its own width, so 300 is a limit and not a
    // fixed size.
    EXPECT_EQ(player->meanLabel()->width(), player->meanLabel()->sizeHint().width());
    EXPECT_NEAR(player->meanLabel()->height(), meanLine, 1.0);
}

// The catalogue's longest texts on one card, at sizes from the smallest window to a large
// screen: every view of the card stays inside the window and apart from every other, and the
// card is laid out at its reference size unchanged.
TEST_F(PlayScreenTest, TheCardsViewsNeverOverlapFromTheSmallestWindowToAFullScreen) {
    const std::string longest =
        "either of two parallels of latitude about 23.5 degrees to the north and south of the equator representing "
        "the points farthest north and south at which the sun can shine directly overhead and constituting the "
        "boundaries of the torrid zone or tropics";
    const std::string longestExample =
        "Secret activities offer presidents the alluring but often illusory promise that they can achieve foreign "
        "policy goals without the bothersome debate and open decision that are staples of democracy";
    make(oneWord("internationalization", longest, longestExample, "/ˌɪntəˌnæʃənəlaɪˈzeɪʃən/").c_str());
    deliver();
    player->engine().swipe(Direction::right);
    finishBounce();
    // Goes from the smallest window through phones to wide and low ones: 1280 by 480 has plenty of
    // width but little height, which is where stacked texts collide first.
    const QSize sizes[] = {kCardMinimumWindow, {320, 568},  {375, 667},   {414, 896},  {1280, 480},
                           {800, 600},         {1280, 800}, {1920, 1080}, {2560, 1440}};
    for (const QSize size : sizes) {
        window->resize(size);
        // Lets the resize and the layout that follows from it take effect before any frame is
        // read.
        QCoreApplication::processEvents();
        SCOPED_TRACE(QString("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        // Each view is compared with those placed before it, so every pair is tested once and a
        // failure names both.
        std::vector<std::pair<std::string, QRect>> placed;
        for (QWidget* view :
             std::initializer_list<QWidget*>{player->menuButton(), player->languageLabel(), player->typeLabel(),
                                             player->wordLabel(), player->speakButton(), player->phoneticLabel(),
                                             player->meanLabel(), player->egLabel(), player->saveButton()}) {
            ASSERT_TRUE(view->isVisible()) << view->objectName().toStdString();
            const QRect frame(view->mapTo(window.get(), QPoint()), view->size());
            if (frame.isEmpty()) continue;  // a text left out for want of room
            EXPECT_TRUE(window->rect().contains(frame)) << view->objectName().toStdString() << " leaves the window";
            for (const auto& [name, other] : placed)
                EXPECT_FALSE(frame.intersects(other)) << view->objectName().toStdString() << " overlaps " << name;
            placed.emplace_back(view->objectName().toStdString(), frame);
        }
        const double scale = cardScale(QSizeF(size));
        // The meaning is 17 pixels at the reference size. Pixel sizes are whole numbers, so a
        // difference of one is left for rounding.
        EXPECT_NEAR(player->meanLabel()->font().pixelSize(), 17 * cardTextScale(scale), 1)
            << "the fonts follow the card's scale";
    }
    window->resize(375, 667);
    QCoreApplication::processEvents();
    // The window has been through all the other sizes by now, so getting 36 and 140 back shows
    // that the layout follows from the current size and not from the sizes before it.
    EXPECT_EQ(player->wordLabel()->font().pixelSize(), 36) << "the reference layout is unchanged";
    EXPECT_EQ(player->wordLabel()->geometry().top(), 140);
}

// Layouts and pictures are counted by the views themselves. The counts may rise when a new card is
// first drawn, but not during the bounce frames after it.
TEST_F(PlayScreenTest, SwipeFramesDrawTheCardWithoutLayingItOutAgain) {
    make(kCatalogue);
    deliver();
    picks = {0, 0, 0, 0};
    struct Counts {
        int word, wordPicture, phonetic, meaning, example, language;
        // What each view keeps drawn: texts, flags, border and buttons.
        int phoneticPicture, meaningPicture, examplePicture, languagePicture, typePicture, savePicture, speakPicture;
        bool operator==(const Counts&) const = default;
    };
    auto counts = [&] {
        return Counts{player->wordLabel()->layouts(),
                      player->wordLabel()->pictures(),
                      player->phoneticLabel()->layouts(),
                      player->meanLabel()->layouts(),
                      player->egLabel()->layouts(),
                      player->languageLabel()->layouts(),
                      player->phoneticLabel()->pictures(),
                      player->meanLabel()->pictures(),
                      player->egLabel()->pictures(),
                      player->languageLabel()->pictures(),
                      player->typeLabel()->pictures(),
                      qobject_cast<CachedButton*>(player->saveButton())->pictures(),
                      qobject_cast<CachedButton*>(player->speakButton())->pictures()};
    };
    for (int card = 0; card < 3; ++card) {
        dragArc(-120);
        ASSERT_TRUE(player->sexyArcView()->isBounced());
        QCoreApplication::processEvents();
        // repaint() draws at once, where update() would only ask for it, so the counters already
        // include the new card when they are read on the next line.
        window->repaint();  // the new card's first frame lays it out
        const Counts settled = counts();
        // Thirty frames of 1/60 s make 0.5 s, more than the 0.4 s bounce, which is over after
        // about 24. The loop should therefore end because the ticker stops.
        for (int frame = 0; frame < 30 && ticker->isRunning(); ++frame) {
            ticker->advance(1.0 / 60);
            QCoreApplication::processEvents();
            window->repaint();
        }
        EXPECT_FALSE(ticker->isRunning());
        EXPECT_EQ(counts(), settled) << "card " << card << ": bounce frames reuse the card's layouts and pictures";
    }
    // And each new card is laid out afresh: no stale text.
    const int before = player->meanLabel()->layouts();
    // A different word this time, so that the meaning has to change and cannot be drawn from what
    // was kept.
    picks = {1};
    dragArc(-120);
    window->repaint();
    EXPECT_EQ(player->meanLabel()->text(), "facts");
    // The other half of the rule: views that never laid anything out again would pass the loop
    // above and show old text.
    EXPECT_GT(player->meanLabel()->layouts(), before);
}

TEST_F(PlayScreenTest, EachNewCardIsDrawnWithItsOwnTextsAtEachRatio) {
    make(kCatalogue);
    deliver();
    // The views' part of the whole window, rendered at `ratio` as the screen would.
    auto shown = [&](QWidget* view, qreal ratio) {
        // The image has `ratio` pixels to the point and is told so, which makes the window draw as
        // it would on such a screen instead of being scaled up afterwards.
        QImage image((QSizeF(window->size()) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        window->render(&image);
        // Drawing is done; from here on the image is treated as plain pixels, and the rectangle is
        // scaled by hand. At ratio 3, a label at (10, 140) of 300 by 20 points is cut out at (30,
        // 420) as 900 by 60 pixels.
        image.setDevicePixelRatio(1);
        const QRect place(view->mapTo(window.get(), QPoint()), view->size());
        return image.copy(QRectF(QPointF(place.topLeft()) * ratio, QSizeF(place.size()) * ratio).toRect());
    };
    // A label made now with the same look, on the card's colour: nothing kept from earlier cards.
    auto fresh = [&](QLabel* like, QLabel& made, qreal ratio) {
        // Copies font, colours, alignment and size but not the text, which the caller has to set
        // beforehand.
        made.setFont(like->font());
        made.setPalette(like->palette());
        made.setAlignment(like->alignment());
        made.resize(like->size());
        // Drawn on the card's colour because the soft edges of the letters blend with whatever
        // lies behind them.
        return renderedAt(made, ratio, player->sexyArcView()->primaryColor());
    };

    picks = {0, 1};
    for (const char* meaning : {"to happen", "facts"}) {
        dragArc(-120);
        finishBounce();
        QCoreApplication::processEvents();
        ASSERT_EQ(player->meanLabel()->text(), meaning);
        // A masked meaning would be white in the window and could not be compared with a label
        // drawn openly.
        ASSERT_FALSE(player->cardState()["meaningCovered"].toBool());
        for (qreal ratio : {1.0, 3.0}) {
            TextLabel meaningLabel;
            meaningLabel.setWordWrap(true);
            meaningLabel.setText(player->meanLabel()->text());
            // A difference of one step is let through for rounding when colours are blended; a
            // letter from an earlier card would differ by far more.
            EXPECT_LE(
                largestDifference(shown(player->meanLabel(), ratio), fresh(player->meanLabel(), meaningLabel, ratio)),
                1)
                << meaning << " at ratio " << ratio;
            AttributedLabel phoneticLabel;
            phoneticLabel.setAttributedText(player->phoneticLabel()->attributedText());
            EXPECT_LE(largestDifference(shown(player->phoneticLabel(), ratio),
                                        fresh(player->phoneticLabel(), phoneticLabel, ratio)),
                      1)
                << meaning << ": the phonetic line and its flags at ratio " << ratio;
        }
    }

    // Another meaning language: its flag and name, not the old ones.
    player->chooseLanguage("JP");
    QCoreApplication::processEvents();
    ASSERT_EQ(player->languageLabel()->text(), "🇯🇵 Japanese");
    for (qreal ratio : {1.0, 3.0}) {
        TextLabel languageLabel;
        languageLabel.setText(player->languageLabel()->text());
        EXPECT_LE(largestDifference(shown(player->languageLabel(), ratio),
                                    fresh(player->languageLabel(), languageLabel, ratio)),
                  1)
            << "the language label at ratio " << ratio;
    }
}

TEST(CardLabelText, LongTextsAreCutAtAWholeCharacter) {
    const QString flag = QStringLiteral("🇺🇸");           // two regional indicators, four units
    const QString accented = QStringLiteral("e\u0301");  // e and a combining accent
    const QChar ellipsis(0x2026);
    struct Case {
        const char* what;
        QString text;
        QString expected;
    };
    const QString fits(kLabelTextLimit, u'a');
    // One unit fewer than the limit, because the ellipsis takes up the last one: a cut text with
    // its ellipsis is never longer than the limit.
    const QString head(kLabelTextLimit - 1, u'a');
    // With a limit of L, the cut falls after L - 1 units. L - 2 letters and an emoji of two units
    // would be cut through the emoji, so it goes as a whole and L - 2 letters remain. A flag of
    // four units after L - 3 letters would keep one of its two halves, so it goes too. An e whose
    // accent lies past the cut goes with its accent.
    const std::vector<Case> cases{
        {"empty", QString(), QString()},
        {"exactly at the limit", fits, fits},
        {"one over", fits + u'b', head + ellipsis},
        {"a pair of surrogates across the cut",
         QString(kLabelTextLimit - 2, u'a') + QStringLiteral("😢") + QString(10, u'b'),
         QString(kLabelTextLimit - 2, u'a') + ellipsis},
        {"a flag across the cut", QString(kLabelTextLimit - 3, u'a') + flag + QString(10, u'b'),
         QString(kLabelTextLimit - 3, u'a') + ellipsis},
        {"a combining accent just past the cut", QString(kLabelTextLimit - 2, u'a') + accented + QString(10, u'b'),
         QString(kLabelTextLimit - 2, u'a') + ellipsis},
    };
    for (const Case& c : cases) EXPECT_EQ(labelText(c.text), c.expected) << c.what;

    // From a word's field: only the head of a very long one is converted; UTF-8 is cut whole.
    const std::string huge = std::string(200'000, 'x');
    EXPECT_EQ(labelText(std::optional<std::string>(huge)), QString(kLabelTextLimit - 1, u'x') + ellipsis);
    std::string kana;
    // Makes 210,000 bytes out of three-byte characters, so a head cut off by counting bytes can
    // end in the middle of one.
    for (int i = 0; i < 70'000; ++i) kana += "\xE3\x81\x82";  // あ, three bytes each
    const QString cut = labelText(std::optional<std::string>(kana));
    EXPECT_EQ(cut.size(), kLabelTextLimit);
    // Every unit but the ellipsis is the whole character, so no replacement sign from a broken
    // sequence has slipped in.
    EXPECT_EQ(cut.count(QChar(0x3042)), kLabelTextLimit - 1);
    EXPECT_EQ(labelText(std::optional<std::string>()), QString());
    EXPECT_EQ(labelText(std::optional<std::string>("Occur")), QString("Occur"));
}

TEST_F(PlayScreenTest, AWordWithHugeTextsShowsThemCut) {
    // Over 64 KiB in every label: the card shows a cut, ellipsised head and goes on working.
    const std::string huge(300'000, 'w');
    std::string sentence;
    while (sentence.size() < 300'000) sentence += "a very long example sentence ";
    make(oneWord(huge, huge, sentence, "/" + huge + "/", huge).c_str());
    deliver();
    picks = {0};
    player->engine().swipe(Direction::right);
    window->repaint();
    const QChar ellipsis(0x2026);
    for (QLabel* label : std::initializer_list<QLabel*>{player->wordLabel(), player->meanLabel(), player->egLabel(),
                                                        player->typeLabel(), player->phoneticLabel()}) {
        SCOPED_TRACE(label->objectName().toStdString());
        // The phonetic line joins two texts that are each cut to the limit, hence twice the limit;
        // the other labels hold one such text.
        EXPECT_LE(label->text().size(), 2 * kLabelTextLimit + 4);
        EXPECT_TRUE(label->text().contains(ellipsis));
    }
    // What is kept is the beginning of the text, not its end or middle.
    EXPECT_TRUE(player->meanLabel()->text().startsWith("www"));
    EXPECT_TRUE(player->egLabel()->text().startsWith("a very long example"));

    // Swiping goes on as usual.
    dragArc(-120);
    EXPECT_TRUE(player->sexyArcView()->isBounced());
    // The bounce has to run to its end with the huge texts on the card, as it does with ordinary
    // ones.
    finishBounce();
    EXPECT_FALSE(ticker->isRunning());
}

TEST(ScreenTypes, ByNativeHeight) {
    // Heights are in the screen's own pixels, so 667, half of 1334, is not recognised. 1920 and
    // 2208 both stand for the Plus models.
    const std::pair<int, const char*> cases[] = {
        {960, "iPhone 4 or iPhone 4S"},
        {1136, "iPhone 5, iPhone 5s, iPhone 5c or iPhone SE"},
        {1334, "iPhone 6, iPhone 6S, iPhone 7 or iPhone 8"},
        {1920, "iPhone 6 Plus, iPhone 6S Plus, iPhone 7 Plus or iPhone 8 Plus"},
        {2208, "iPhone 6 Plus, iPhone 6S Plus, iPhone 7 Plus or iPhone 8 Plus"},
        {2436, "iPhone X or iPhone XS"},
        {1792, "iPhone XR"},
        {2688, "iPhone XS Max"},
        {667, "unknown"},
    };
    for (auto [height, text] : cases) EXPECT_EQ(description(screenTypeForNativeHeight(height)), text) << height;
}

}  // namespace
}  // namespace tessary::testing

int main(int argc, char** argv) {
    // Has to come before the QApplication, which picks its platform when it is constructed.
    // "offscreen" lets the tests run without a display, and a platform already set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets cannot be made without it, so it is created before any test runs and lives until the
    // last one is done.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The result becomes the exit code, which is how a failed test reaches whoever started the
    // program.
    return RUN_ALL_TESTS();
}
