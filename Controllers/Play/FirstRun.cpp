/*
 * Leads a new user from the what's-new sheet to the welcome card and the coach marks, with stored
 * flags deciding what is still to be shown. prepare() starts a chain of small steps that build the
 * sheet, and start() presents it if the chain is done, or else leaves started_ set so that
 * takeStep() does so after the last step. The sheet's button leads on to the welcome card and
 * records the sheet as seen. showInstructions() is called from outside, and each mark's dismissal
 * brings on the next.
 */
#include "Controllers/Play/FirstRun.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include "platform/ui/AfterFirstPaint.h"
#include "platform/ui/AppFonts.h"

namespace tessary {

namespace {

QFont appFontOr(const QString& name, qreal size, QFont fallback) {
    return appFontAvailable(name) ? appFont(name, size) : fallback;
}

}  // namespace

FirstRun::FirstRun(UserDefaults& defaults, QWidget* host, std::function<void()> showWelcomeCard,
                   std::function<Targets()> targets)
    : state_{defaults}, host_(host), showWelcomeCard_(std::move(showWelcomeCard)), targets_(std::move(targets)) {
    // The timer fires once per start, so each step has to ask for the next one through
    // scheduleStep().
    stepTimer_.setSingleShot(true);
    stepTimer_.setInterval(0);
    connect(&stepTimer_, &QTimer::timeout, this, &FirstRun::takeStep);
}

// Uses the whole window, not the host, and turns its height into physical pixels: 568 at a ratio
// of 2 gives 1136.
ScreenType FirstRun::screenType() const {
    const QWidget* top = host_->window();
    return screenTypeForNativeHeight(qRound(top->height() * top->devicePixelRatioF()));
}

WhatsNewSheet::Fonts FirstRun::sheetFonts() const {
    WhatsNewSheet::Fonts fonts{systemFont(30, QFont::DemiBold), systemFont(17, QFont::DemiBold), systemFont(17),
                               systemFont(17, QFont::DemiBold)};
    // The match is on the exact text description() returns, so a rewording there must be repeated
    // here or this screen gets the larger fonts.
    if (description(screenType()) == "iPhone 5, iPhone 5s, iPhone 5c or iPhone SE") {
        fonts.title = appFontOr("OpenSans-Semibold", 30, systemFont(30, QFont::DemiBold));
        fonts.itemTitle = appFontOr("OpenSans-Bold", 15, systemFont(15, QFont::Bold));
        fonts.itemSubtitle = appFontOr("OpenSans-Regular", 13, systemFont(13));
        fonts.button = appFontOr("OpenSans-Medium", 15, systemFont(15, QFont::Bold));
    }
    return fonts;
}

WhatsNewSheet* FirstRun::makeSheet() {
    auto* sheet = new WhatsNewSheet(
        tr("What's new"), QCoreApplication::applicationVersion(),
        {{"rocket", tr("Fastest learning"), tr("This is the fastest way for you to learn any English word.")},
         {"library", tr("22.000+ academic words"),
          tr("Our library includes upto 22.000+ words in IELTS, TOEFL and TOEIC test.")},
         {"language", tr("Multilanguages"),
          tr("English, Chinese, Japanese, Korean, Vietnamese and more in the future.")}},
        tr("Let's start"), sheetFonts(), host_);
    // The button's action can run after this object is gone, so it holds the object weakly. The
    // defaults are held separately, so that completion is recorded even then.
    QPointer<FirstRun> self(this);
    UserDefaults* defaults = &state_.userDefaults;  // outlives the screen
    QPointer<WhatsNewSheet> weakSheet(sheet);
    sheet->setButtonAction([self, defaults, weakSheet] {
        // A second tap during the dismissal is ignored; otherwise the welcome card could be asked
        // for twice.
        if (!weakSheet || weakSheet->isDismissing()) return;
        weakSheet->dismiss(true, [self, defaults] {
            if (self) self->showWelcomeCard_();
            // Set from the button's dismissal, not when the sheet is presented, so quitting with
            // the sheet still up brings it back at the next launch.
            OnboardState{*defaults}.set(OnboardKeys::onboardCompleted);
        });
    });
    return sheet;
}

void FirstRun::prepare() {
    // Does nothing when the sheet has been seen, when the steps have moved past the first, or when
    // a wait for the paint is already under way, so repeated calls start no second chain.
    if (state_.isSet(OnboardKeys::onboardCompleted) || step_ != Step::fonts || waitingForPaint_) return;
    // After the window's first paint, so that it shows no later for this.
    waitingForPaint_ = true;
    runAfterFirstPaint(host_->window(), this, [this] {
        waitingForPaint_ = false;
        scheduleStep();
    });
}

void FirstRun::scheduleStep() {
    // prepare() and start() may both ask for a step; the one already pending serves both.
    if (stepTimer_.isActive() || step_ == Step::ready) return;
    stepTimer_.start();
}

void FirstRun::takeStep() {
    // A step per turn, none long enough to hold up a frame: finding the system's text family
    // (which loads font files), making the sheet, its contents (their first measures load
    // font files too), then styling and laying it out.
    switch (step_) {
        case Step::fonts:
            // The returned font is dropped; the call is made for the loading it sets off, ahead of
            // the sheet's own need.
            systemFont(17);
            step_ = Step::sheet;
            break;
        case Step::sheet:
            sheet_ = makeSheet();
            step_ = Step::contents;
            break;
        case Step::contents:
            // The pointer goes null if the sheet is destroyed between steps. The chain still runs
            // to ready, and presentSheet() then makes a new sheet.
            if (sheet_) sheet_->buildContents();
            step_ = Step::layout;
            break;
        case Step::layout:
            if (sheet_) sheet_->prepare();
            step_ = Step::ready;
            break;
        case Step::ready:
            break;
    }
    if (step_ != Step::ready) {
        scheduleStep();
    } else if (started_) {
        presentSheet();
    }
}

void FirstRun::presentSheet() {
    // A sheet made here has skipped the separate contents and layout steps. Either way sheet_ is
    // let go, as it tracks only a sheet not yet presented.
    WhatsNewSheet* sheet = sheet_ ? sheet_.data() : makeSheet();
    sheet_ = nullptr;
    presented_ = true;
    sheet->present(true);
}

void FirstRun::start() {
    if (started_) return;
    started_ = true;
    if (state_.isSet(OnboardKeys::onboardCompleted)) {
        // Set before the callback, so shown() is already true if the callback asks.
        presented_ = true;
        showWelcomeCard_();
        return;
    }
    // With no prepare() beforehand, step_ is still fonts and the whole chain runs from here.
    if (step_ == Step::ready)
        presentSheet();
    else if (!waitingForPaint_)  // else the steps begin after the first paint
        scheduleStep();
}

void FirstRun::showInstructions() {
    if (state_.isSet(OnboardKeys::instructionCompleted)) return;
    sequence_ = std::make_unique<CoachMarkSequence>();
    const QColor blue(78, 146, 223);
    QColor holder = blue;
    holder.setAlphaF(0.4f);
    struct Mark {
        QWidget* target;
        const char* primary;
        const char* secondary;
        Qt::Alignment alignment;
        std::optional<qreal> holderRadius;
    };
    // Asked for now and not at construction, so the marks get the widgets the card has at this
    // moment.
    const Targets targets = targets_();
    const Mark marks[] = {
        {targets.language, QT_TR_NOOP("Meaning language"), QT_TR_NOOP("Tap here to change the words' meaning language"),
         Qt::AlignLeft, std::nullopt},
        {targets.save, QT_TR_NOOP("Your favorite words"), QT_TR_NOOP("Tap here to add this word to remember list."),
         Qt::AlignRight, 100},
        {targets.word, QT_TR_NOOP("Pronunciation"),
         QT_TR_NOOP("Tap the word or the speaker to listen pronunciation again."), Qt::AlignHCenter, 100},
    };
    for (const auto& m : marks) {
        CoachMark::Look look;
        look.backgroundColor = Qt::white;
        look.targetTintColor = blue;
        look.primaryTextColor = blue;
        look.secondaryTextColor = blue;
        look.targetHolderColor = holder;
        // Without a radius of its own, a mark keeps the default in CoachMark::Look.
        if (m.holderRadius) look.targetHolderRadius = *m.holderRadius;
        look.primaryFont = appFont("OpenSans-Bold", 20);
        look.secondaryFont = appFont("OpenSans-Regular", 15);
        look.alignment = m.alignment;
        auto* mark = new CoachMark(m.target, tr(m.primary), tr(m.secondary), look, host_);
        mark->setDelegate(this);
        sequence_->add(mark);
    }
    sequence_->start();
    // Recorded as soon as the sequence starts, so leaving after the first mark does not bring the
    // marks back.
    state_.set(OnboardKeys::instructionCompleted);
}

// Moves on however the mark was dismissed; whether the target itself was tapped makes no
// difference.
void FirstRun::coachMarkDidDismiss(CoachMark*, bool) {
    if (sequence_) sequence_->next();
}

}  // namespace tessary
