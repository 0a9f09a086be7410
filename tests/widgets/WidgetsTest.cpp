/*
 * Drives the app's overlays, ad banner, fonts, icons, console lines and first-paint helper inside
 * a running QApplication. The WidgetsTest fixture shows a window for each of its tests, which open
 * overlays on it and look them up again with Overlay::shown. Slides, timers and queued calls move
 * on only while events are processed, so the tests wait for a condition or turn the event loop
 * before checking. The console lines and the ad service are reached through static calls and
 * outlive a test, so tests that use them first put them in a known state.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

#include "platform/ui/AdBanner.h"
#include "platform/ui/AfterFirstPaint.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AppFonts.h"
#include "platform/ui/FontReadahead.h"
#include "platform/ui/BannerEventsLogger.h"
#include "platform/ui/CoachMarks.h"
#include "platform/ui/Console.h"
#include "platform/ui/Icons.h"
#include "platform/ui/StatusAlert.h"
#include "platform/ui/WhatsNewSheet.h"

namespace tessary {
namespace {

// GoogleTest builds a new fixture for each test, so the window starts at the same size each time,
// and its child widgets are destroyed with it.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(375, 667);
        window.show();
        // Painting and input need an exposed window. A fatal failure here makes GoogleTest skip
        // the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
};

TEST_F(WidgetsTest, SheetRunsTheChosenActionAfterClosing) {
    QStringList ran;
    auto* sheet = new AlertController("🙈", "Choose a language", AlertController::Style::actionSheet, &window);
    sheet->addAction("Cancel", AlertController::ActionStyle::cancel, [&] { ran << "Cancel"; });
    sheet->addAction("🇯🇵 Japanese", AlertController::ActionStyle::normal, [&] {
        ran << "JP";
        EXPECT_EQ(Overlay::shown<AlertController>(&window), nullptr) << "closed before the handler runs";
    });
    sheet->present();
    ASSERT_EQ(Overlay::shown<AlertController>(&window), sheet);
    // The titles come back in the order they were added, with the cancel action keeping its place.
    EXPECT_EQ(sheet->actionTitles(), (QStringList{"Cancel", "🇯🇵 Japanese"}));

    // A real click on the action's button.
    auto* button = sheet->findChild<QPushButton*>("🇯🇵 Japanese");
    // The button is found by its object name, which is the action's title, so changing how buttons
    // are named breaks this lookup.
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(ran, QStringList{"JP"});
    QTest::mouseClick(button, Qt::LeftButton);  // a second click on a closing sheet does nothing
    EXPECT_EQ(ran, QStringList{"JP"});
}

TEST_F(WidgetsTest, EscapeAndOutsideClicksCancelASheetButNotAnAlert) {
    int cancels = 0;
    auto make = [&](AlertController::Style style) {
        auto* a = new AlertController("t", "m", style, &window);
        // OK has no handler, so cancels counts nothing but the Cancel action, however it was
        // reached.
        a->addAction("OK", AlertController::ActionStyle::normal);
        a->addAction("Cancel", AlertController::ActionStyle::cancel, [&] { ++cancels; });
        a->present();
        return a;
    };
    auto* sheet = make(AlertController::Style::actionSheet);
    // The overlay covers the whole window, so a point near its corner is on the overlay itself but
    // outside the box with the buttons.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(cancels, 1);

    auto* sheet2 = make(AlertController::Style::actionSheet);
    QTest::keyClick(sheet2, Qt::Key_Escape);
    EXPECT_EQ(cancels, 2);

    auto* alert = make(AlertController::Style::alert);
    QTest::mouseClick(alert, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(cancels, 2);
    EXPECT_EQ(Overlay::shown<AlertController>(&window), alert);
    // An unknown title is refused and leaves the alert open, which is why the next line can still
    // choose Cancel.
    EXPECT_FALSE(alert->choose("Nope"));
    EXPECT_TRUE(alert->choose("Cancel"));
    EXPECT_EQ(cancels, 3);
}

TEST_F(WidgetsTest, OverlaysFollowTheWindowSize) {
    auto* sheet = new AlertController("t", "m", AlertController::Style::alert, &window);
    sheet->present();
    window.resize(500, 800);
    // Lets pending resize events arrive before the geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet->geometry(), QRect(0, 0, 500, 800));
}

TEST_F(WidgetsTest, StatusAlertGoesByItself) {
    auto* alert = new StatusAlert("meditation", "Added", "We recommend you add more words to Remember list.", &window);
    alert->showFor(0.1);
    EXPECT_EQ(Overlay::shown<StatusAlert>(&window), alert);
    // With this attribute Qt passes mouse events on to the widgets beneath, so the message does
    // not block the window while it shows.
    EXPECT_TRUE(alert->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The 2000 milliseconds are an upper limit; the wait ends as soon as the alert is no longer
    // shown.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Overlay::shown<StatusAlert>(&window) == nullptr; }, 2000));
}

TEST_F(WidgetsTest, CoachMarksTellWhetherTheTargetWasTapped) {
    // The delegate is what moves the sequence on: each dismissal is recorded and then next() is
    // called. The sequence pointer must therefore be set before start().
    struct Recorder : CoachMarkDelegate {
        std::vector<bool> taps;
        CoachMarkSequence* sequence = nullptr;
        void coachMarkDidDismiss(CoachMark*, bool didTapTarget) override {
            taps.push_back(didTapTarget);
            sequence->next();
        }
    } recorder;
    // The target is a child of the window but lives on the stack. It is destroyed at the end of
    // the test, before the fixture's window, so the window does not delete it a second time.
    QPushButton target("target", &window);
    target.setGeometry(150, 300, 80, 30);
    target.show();
    CoachMarkSequence sequence;
    recorder.sequence = &sequence;
    for (int i = 0; i < 2; ++i) {
        auto* mark = new CoachMark(&target, "Primary", "Secondary", CoachMark::Look{}, &window);
        mark->setDelegate(&recorder);
        sequence.add(mark);
    }
    sequence.start();
    auto* first = sequence.current();
    ASSERT_TRUE(first && first->isVisible());
    // The point is the centre of the target: 150 + 80 / 2 is 190 and 300 + 30 / 2 is 315.
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(190, 315));  // on the target
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.taps.size() == 1; }, 2000));
    auto* second = sequence.current();
    // The first mark may be gone by now, so its pointer is compared but not followed.
    ASSERT_TRUE(second && second != first);
    second->clickOutsideTarget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.taps.size() == 2; }, 2000));
    EXPECT_EQ(recorder.taps, (std::vector<bool>{true, false}));
    // The second dismissal called next() with no mark left, which ends the sequence with no
    // current mark.
    EXPECT_EQ(sequence.current(), nullptr);
}

TEST_F(WidgetsTest, WhatsNewButtonRunsTheCallersActionOnly) {
    int pressed = 0;
    WhatsNewSheet::Fonts fonts{systemFont(30, QFont::DemiBold), systemFont(17, QFont::DemiBold), systemFont(17),
                               systemFont(17, QFont::DemiBold)};
    auto* sheet =
        new WhatsNewSheet("What's new", "1.0", {{"rocket", "Fastest learning", "sub"}}, "Let's start", fonts, &window);
    sheet->setButtonAction([&] { ++pressed; });
    // Without the slide the button is in its final place at once and can be clicked straight away.
    sheet->present(false);
    QTest::mouseClick(sheet->button(), Qt::LeftButton);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(Overlay::shown<WhatsNewSheet>(&window), sheet) << "the sheet does not close by itself";
    bool done = false;
    sheet->dismiss(true, [&] { done = true; });
    // The callback writes to a local variable, so the test stays until it has run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 2000));
}

// Where the sheet's contents are each time they are painted.
class PaintedAt final : public QObject {
public:
    explicit PaintedAt(QWidget* watched) { watched->installEventFilter(this); }
    std::vector<int> tops;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // An event filter sees the paint event before the widget does, so y() is the position at
        // which this frame is drawn.
        if (event->type() == QEvent::Paint) tops.push_back(static_cast<QWidget*>(watched)->y());
        // Returning false hands the event on; true would swallow it and the contents would not be
        // painted.
        return false;
    }
};

TEST_F(WidgetsTest, TheWhatsNewSheetIsFirstDrawnBelowTheWindowAndAClickWhileItSlidesCounts) {
    int pressed = 0;
    WhatsNewSheet::Fonts fonts{systemFont(30, QFont::DemiBold), systemFont(17, QFont::DemiBold), systemFont(17),
                               systemFont(17, QFont::DemiBold)};
    auto* sheet =
        new WhatsNewSheet("What's new", "1.0", {{"rocket", "Fastest learning", "sub"}}, "Let's start", fonts, &window);
    sheet->setButtonAction([&] { ++pressed; });
    sheet->prepare();
    // The filter goes on before present(), so the very first paint is recorded too.
    PaintedAt painted(sheet->findChild<QWidget*>("whatsNewContent"));
    sheet->present(true);
    // Near the end of the slide, when the button has come into the window and still moves.
    QPushButton* button = sheet->button();
    auto buttonAt = [&] { return button->mapTo(&window, button->rect().center()); };
    // The point 20 below the button's centre must be inside as well. In a window 667 high the last
    // row is 666, so the centre has to reach 646 or higher up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.rect().contains(buttonAt() + QPoint(0, 20)); }, 1000));
    const QPoint at = buttonAt();
    // The events go to the native window and not to the button, so Qt itself finds the widget
    // under the pointer, as with real input.
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at);
    QTest::qWait(40);  // the button slides on under the pointer
    // If the slide had already ended, the click would succeed without testing anything about a
    // moving button.
    ASSERT_NE(buttonAt(), at) << "the sheet was still sliding";
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(pressed, 1) << "the click during the slide counts";
    QTest::qWait(400);
    ASSERT_FALSE(painted.tops.empty());
    EXPECT_GT(painted.tops.front(), window.height() / 2) << "the first frame is the slide's, not the end";
    // Read backwards, the positions must not decrease: 600, 250, 0 becomes 0, 250, 600. Two paints
    // at the same height are accepted.
    EXPECT_TRUE(std::is_sorted(painted.tops.rbegin(), painted.tops.rend())) << "it only ever moves up";
    EXPECT_EQ(painted.tops.back(), 0);
}

TEST_F(WidgetsTest, AlertsAndSheetsHaveRoundBottomCorners) {
    struct Case {
        const char* what;
        AlertController::Style style;
        QStringList actions;
    };
    // The last title in each case is also the one used to close the alert at the end of the loop.
    const std::vector<Case> cases{
        {"alert, two actions side by side", AlertController::Style::alert, {"OK", "Cancel"}},
        {"alert, one action", AlertController::Style::alert, {"OK"}},
        {"alert, three actions in a column", AlertController::Style::alert, {"A", "B", "Cancel"}},
        {"action sheet", AlertController::Style::actionSheet, {"Cancel", "One", "Two"}},
    };
    // A black window stays dark under the overlay's dimming, so brightness alone tells the box
    // from what lies around it.
    window.setStyleSheet("background: black;");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* alert = new AlertController("Delete remember list", "Do you want to delete all?", c.style, &window);
        for (const QString& title : c.actions)
            alert->addAction(
                title, title == "Cancel" ? AlertController::ActionStyle::cancel : AlertController::ActionStyle::normal);
        alert->present();
        QCoreApplication::processEvents();
        QWidget* box = alert->findChild<QWidget*>("box");
        ASSERT_TRUE(box);
        // The grab is read with widget coordinates below, which matches its pixels as long as the
        // device pixel ratio is 1.
        const QImage shot = window.grab().toImage();
        const QRect r(box->mapTo(&window, QPoint(0, 0)), box->size());
        // qGray gives 0 for black and 255 for white, so the limit of 200 leaves room for a box
        // that is slightly off white.
        auto light = [&](QPoint p) { return qGray(shot.pixel(p)) > 200; };
        // Just inside each bottom corner lies the dimmed window, not the box; along the bottom
        // edge away from the corners lies the box.
        EXPECT_FALSE(light(r.bottomLeft() + QPoint(1, -1))) << "bottom left";
        EXPECT_FALSE(light(r.bottomRight() + QPoint(-1, -1))) << "bottom right";
        EXPECT_FALSE(light(r.topLeft() + QPoint(1, 1))) << "top left";
        EXPECT_TRUE(light(QPoint(r.center().x(), r.bottom() - 1))) << "bottom edge";
        EXPECT_TRUE(light(QPoint(r.left() + 20, r.bottom() - 2))) << "bottom edge near the left";
        // Closes this alert so that it is not in the picture taken for the next case.
        alert->choose(c.actions.back());
        QCoreApplication::processEvents();
    }
}

TEST_F(WidgetsTest, WhatsNewItemImagesAreTenPointsHigh) {
    WhatsNewSheet::Fonts fonts{systemFont(30, QFont::DemiBold), systemFont(17, QFont::DemiBold), systemFont(17),
                               systemFont(17, QFont::DemiBold)};
    auto* sheet = new WhatsNewSheet(
        "What's new", "1.0",
        {{"rocket", "Fastest learning", "sub"}, {"library", "Words", "sub"}, {"language", "Languages", "sub"}},
        "Let's start", fonts, &window);
    sheet->present(false);
    const auto images = sheet->findChildren<QLabel*>("itemImage");
    // Without this check the loop below would pass when no image was found under that object name.
    ASSERT_EQ(images.size(), 3);
    for (QLabel* image : images) {
        const QPixmap pixmap = image->pixmap();
        ASSERT_FALSE(pixmap.isNull());
        // The size is measured in points, pixels divided by the pixmap's ratio: 20 pixels at ratio
        // 2 count as 10.
        EXPECT_EQ(pixmap.deviceIndependentSize().height(), 10);
        EXPECT_EQ(pixmap.deviceIndependentSize().width(), 10) << "square artwork stays square";
    }
    sheet->dismiss(false, {});
}

TEST_F(WidgetsTest, BannerWithoutHouseAdsFailsOnTheNextTurn) {
    struct Recorder : AdBannerDelegate {
        QStringList calls;
        void adViewDidReceiveAd(AdBannerView*) override { calls << "received"; }
        void adViewDidFailToReceiveAd(AdBannerView*, const QString& e) override { calls << "failed: " + e; }
    } recorder;
    // Starting with an empty list leaves the banner no ad to show, whatever an earlier test had
    // set.
    AdService::start({});
    // Declared after the recorder, the banner is destroyed before it, so its delegate pointer
    // stays valid for as long as the banner lives.
    AdBannerView banner(&window);
    EXPECT_EQ(banner.size(), QSize(320, 50));
    banner.setDelegate(&recorder);
    banner.load();
    // load() must return before the delegate hears anything, so a caller is not called back in the
    // middle of its own code.
    EXPECT_TRUE(recorder.calls.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !recorder.calls.isEmpty(); }, 1000));
    EXPECT_EQ(recorder.calls, QStringList{"failed: No ad to show."});

    AdService::start({"Learn faster with Tessary"});
    banner.load();
    // The recorder still holds the earlier failure, so the second load has answered when there are
    // two entries.
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.calls.size() == 2; }, 1000));
    EXPECT_EQ(recorder.calls.last(), "received");
    EXPECT_EQ(banner.adText(), "Learn faster with Tessary");
}

TEST(BannerEvents, EachCallbackPrintsItsName) {
    BannerEventsLogger logger;
    // Calling through the base type checks that the logger really overrides each callback.
    AdBannerDelegate& delegate = logger;
    const std::pair<std::function<void()>, QString> cases[] = {
        {[&] { delegate.adViewDidReceiveAd(nullptr); }, "adViewDidReceiveAd"},
        {[&] { delegate.adViewDidFailToReceiveAd(nullptr, "No ad to show."); },
         "adView:didFailToReceiveAdWithError: No ad to show."},
        {[&] { delegate.adViewWillPresentScreen(nullptr); }, "adViewWillPresentScreen"},
        {[&] { delegate.adViewWillDismissScreen(nullptr); }, "adViewWillDismissScreen"},
        {[&] { delegate.adViewDidDismissScreen(nullptr); }, "adViewDidDismissScreen"},
        {[&] { delegate.adViewWillLeaveApplication(nullptr); }, "adViewWillLeaveApplication"},
    };
    // Lines left by earlier tests would otherwise appear in the first case. After that, each drain
    // in the loop clears the way for the next.
    Console::drain();
    for (const auto& [call, line] : cases) {
        call();
        EXPECT_EQ(Console::drain(), QStringList{line});
    }
}

// The files read ahead at launch: the app's families, found by their installed files, each once;
// a family that is not installed adds nothing and holds nothing up.
TEST(AppResources, FontFilesReadAheadAreTheAppFamiliesFiles) {
    const auto files = FontReadahead::filesOf(appFontFamilies());
    // An empty list would let the checks on each file below pass without looking at anything.
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) EXPECT_TRUE(QFileInfo(QString::fromStdString(file)).isFile()) << file;
    // A set drops duplicates, so equal sizes mean that no file is listed twice.
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), files.size());
    auto hasFile = [&](const char* part) {
        return std::any_of(files.begin(), files.end(), [&](const std::string& f) { return f.find(part) != f.npos; });
    };
    EXPECT_TRUE(hasFile("OpenSans"));
    EXPECT_TRUE(hasFile("NotoColorEmoji"));
    EXPECT_TRUE(hasFile("NotoSansCJK"));
    // An unknown family gives the same result as asking for no family at all, so font matching has
    // not put a substitute in its place.
    EXPECT_EQ(FontReadahead::filesOf({"No Such Family"}), FontReadahead::filesOf({}));
    {
        const FontReadahead readahead({"No Such Family", "Open Sans"});
        readahead.waitUntilConfigured();  // returns, with the reading under way or done
    }
}

// Work put off until the window has painted once: after that paint, never before it; after the
// fallback for a window never shown; never once its context is gone.
TEST(AfterFirstPaint, RunsOnTheTurnAfterTheFirstPaint) {
    class Painted final : public QWidget {
    public:
        int paints = 0;

    protected:
        void paintEvent(QPaintEvent*) override { ++paints; }
    };
    Painted window;
    window.resize(200, 200);
    // The value -1 means not run yet; the action replaces it with the number of paints seen by
    // then.
    int paintsWhenRun = -1;
    // The fallback of 5000 is longer than the wait of 3000 below, so the test can pass only if the
    // paint starts the action.
    runAfterFirstPaint(
        &window, &window, [&] { paintsWhenRun = window.paints; }, 5000);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return paintsWhenRun >= 0; }, 3000));
    EXPECT_GE(paintsWhenRun, 1);

    // This window is never shown and so has no first paint; the 50 millisecond fallback has to run
    // the action.
    QWidget hidden;
    bool ran = false;
    runAfterFirstPaint(
        &hidden, &hidden, [&] { ran = true; }, 50);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 3000));

    bool ranWithoutContext = false;
    auto context = std::make_unique<QObject>();
    runAfterFirstPaint(
        &hidden, context.get(), [&] { ranWithoutContext = true; }, 20);
    // The context goes before events are processed again, so the action is still waiting at this
    // point.
    context.reset();
    // The wait is five times the fallback of 20 milliseconds, enough for the action to show up if
    // it were still going to run.
    QTest::qWait(100);
    EXPECT_FALSE(ranWithoutContext);
}

// A paint that runs long lets timers fall due; they run before the work put off, or the two
// would hold the window up as one block.
TEST(AfterFirstPaint, TimersDueDuringThePaintRunBeforeTheAction) {
    class SlowPaint final : public QWidget {
    public:
        int ticks = 0, ticksAfterPaint = -1;

    protected:
        void paintEvent(QPaintEvent*) override {
            // The first paint alone is slow and noted; later ones return here and leave the
            // recorded count as it was.
            if (ticksAfterPaint >= 0) return;
            // The sleep blocks the thread that serves the timer, so ticks stands still while the 2
            // millisecond interval runs out.
            QThread::msleep(8);
            ticksAfterPaint = ticks;
        }
    };
    SlowPaint window;
    window.resize(200, 200);
    QTimer watch;  // as the app's main-thread watch does
    // Qt's default coarse timers may shift a timeout to save wakeups; a precise one keeps to the
    // millisecond.
    watch.setTimerType(Qt::PreciseTimer);
    watch.setInterval(2);
    QObject::connect(&watch, &QTimer::timeout, [&] { ++window.ticks; });
    watch.start();
    QEventLoop loop;  // the app's own loop, as main() runs it
    int ticksWhenRun = -1;
    runAfterFirstPaint(
        &window, &window,
        [&] {
            ticksWhenRun = window.ticks;
            loop.quit();
        },
        5000);
    // Ends the loop if the action does not come. It fires before the 5000 millisecond fallback,
    // and ticksWhenRun would then still be -1 and fail the last check.
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    window.show();
    loop.exec();
    ASSERT_GE(window.ticksAfterPaint, 0);
    // At least one tick must fall between the paint and the action: if 3 had run when the paint
    // ended, the action must see 4 or more.
    EXPECT_GT(ticksWhenRun, window.ticksAfterPaint) << window.ticks;
}

TEST(AppResources, FontsAndIconsByTheAppsNames) {
    EXPECT_TRUE(appFontAvailable("OpenSans-Bold"));
    const QFont bold = appFont("OpenSans-Bold", 36);
    EXPECT_EQ(bold.family(), "Open Sans");
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_EQ(bold.pixelSize(), 36);
    // An unknown name is reported as unavailable, yet appFont still returns a usable font for it.
    EXPECT_FALSE(appFontAvailable("NoSuchFont-Bold"));
    EXPECT_EQ(appFont("NoSuchFont-Bold", 12).pixelSize(), 12);  // default family, same size

    for (const char* name : {"speaker", "menu-options", "ic_delete", "meditation", "rocket", "library", "language"})
        EXPECT_FALSE(iconPixmap(name, QSize(24, 24)).isNull()) << name;
    EXPECT_TRUE(iconPixmap("missing", QSize(24, 24)).isNull());
    const QImage tinted = templatePixmap("speaker", QSize(24, 24), Qt::white).toImage();
    // Only fully opaque pixels are looked at, since smooth edges are partly transparent. One pure
    // white pixel among them is enough.
    bool sawWhite = false;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (qAlpha(tinted.pixel(x, y)) == 255) sawWhite |= tinted.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_TRUE(sawWhite);

    // Drawn once and kept: a tint never reaches the kept pixmap or another tint's.
    const QImage plain = iconPixmap("speaker", QSize(24, 24)).toImage();
    const QImage red = templatePixmap("speaker", QSize(24, 24), Qt::red).toImage();
    // White is asked for again after red, so a red tint that had leaked into a kept pixmap would
    // show here.
    EXPECT_EQ(templatePixmap("speaker", QSize(24, 24), Qt::white).toImage(), tinted);
    EXPECT_NE(plain, tinted);
    EXPECT_NE(red, tinted);
    EXPECT_EQ(iconPixmap("speaker", QSize(24, 24)).toImage(), plain);
    // The requested size is in points and the pixmap's in pixels: 24 at ratio 2.0 gives 48.
    EXPECT_EQ(iconPixmap("speaker", QSize(24, 24), 2.0).size(), QSize(48, 48)) << "each ratio drawn at its own size";
    EXPECT_EQ(iconNaturalSize("speaker"), iconNaturalSize("speaker"));
    EXPECT_FALSE(iconNaturalSize("speaker").isEmpty());
    EXPECT_TRUE(iconNaturalSize("missing").isEmpty());
}

TEST(ConsoleLines, AreKeptUntilDrained) {
    // Clears what other tests may have printed, as the lines are shared by the whole process.
    Console::drain();
    Console::print("adViewDidReceiveAd");
    Console::print("second");
    EXPECT_EQ(Console::drain(), (QStringList{"adViewDidReceiveAd", "second"}));
    // The drain above also emptied the store, so a second one finds nothing.
    EXPECT_TRUE(Console::drain().isEmpty());
}

}  // namespace
}  // namespace tessary

int main(int argc, char** argv) {
    // QApplication picks its platform while it is being constructed, so the variable is set first.
    // Unset and empty both become offscreen, and another value is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // QApplication takes the arguments it knows out of argc and argv before GoogleTest reads the
    // rest, and it stays alive until the tests have run.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
