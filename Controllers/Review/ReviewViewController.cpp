/*
 * Runs a review one card at a time: a word is shown, its meaning revealed, and a rating brings the
 * next word. startSession() builds session_ from the stored preferences, and show() draws what the
 * session holds as current, either a card or a message that nothing is due. revealed_ links the
 * two halves of a card: reveal() sets it, rate() refuses without it and show() clears it. With
 * nothing due, wake_ refreshes the session when the next word falls due. session_ stays null until
 * the store has its cards ready, so the input handlers test it first.
 */
#include "Controllers/Review/ReviewViewController.h"

#include <QDateTime>
#include <QIcon>
#include <QJsonArray>
#include <QKeyEvent>

#include <algorithm>

#include "Controllers/Play/CardText.h"
#include "Controllers/Review/ProgressViewController.h"
#include "Controllers/Play/FitLabel.h"
#include "Utilities/Extentions/Lazy.h"
#include "Utilities/Extentions/LabelText.h"
#include "Views/AttributedLabel.h"
#include "Views/CachedButton.h"
#include "Views/PaddingLabel.h"
#include "Views/SexyArcView.h"
#include "Views/TextLabel.h"
#include "core/IntervalText.h"
#include "core/PreferenceKeys.h"
#include "core/Pronunciation.h"
#include "core/ReviewPreferences.h"
#include "core/TextCase.h"
#include "core/TextHead.h"
#include "platform/ui/AccessibleControl.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AppFonts.h"
#include "platform/ui/Icons.h"
#include "platform/ui/StatusAlert.h"
#include "platform/ui/TapRecognizer.h"

namespace tessary {

namespace {

// Both name lists follow the order of the ratings: index 0 is rating 1 (Again) and index 3 is
// rating 4 (Easy). The buttons and the intervals are indexed the same way, so a change of order
// must be made in all of them.
constexpr const char* kRatingNames[] = {"againButton", "hardButton", "goodButton", "easyButton"};
constexpr const char* kIntervalKeys[] = {"again", "hard", "good", "easy"};
constexpr int kNewPerDayChoices[] = {5, 10, 20, 30, 50, 100};
constexpr int kRetentionChoices[] = {80, 85, 90, 95};
// Minutes after the start of the day: 8 * 60 is 480, or 08:00, and 20 * 60 is 1200, or 20:00.
constexpr int kReminderChoices[] = {8 * 60, 12 * 60, 18 * 60, 20 * 60};

// Labels draw with WindowText and buttons with ButtonText, so both roles are set and either kind
// of widget can be passed.
void setWhiteText(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    w->setPalette(p);
}

// A button drawn as the player's save button: white text in a thin white frame.
QPushButton* framedButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = named(new CachedButton(parent), name);
    button->setText(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        "QPushButton{color:white;background:transparent;border:1px solid white;"
        "border-radius:3px;padding:4px 8px 4px 8px;}"
        "QPushButton:pressed{background:rgba(255,255,255,40);}"
        "QPushButton:focus{background:rgba(255,255,255,28);}");
    return button;
}

// Wrapping makes the label's height depend on its width, which is why layOut() asks for the height
// at a given width.
TextLabel* whiteLabel(QWidget* parent, const char* name, const QFont& font) {
    auto* label = named(new TextLabel(parent), name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    setWhiteText(label);
    return label;
}

}  // namespace

ReviewViewController::ReviewViewController(Services services, QWidget* host)
    : Overlay(host), services_(std::move(services)) {
    setObjectName("ReviewViewController");
    build();
}

ReviewViewController::~ReviewViewController() {
    // The card is a child widget, destroyed by the QWidget base after this class's own part is
    // gone. Clearing the delegate first keeps it from calling back into a half-destroyed object.
    if (sexyArcView_) sexyArcView_->setDelegate(nullptr);
}

void ReviewViewController::build() {
    // The card's look; a distinct name, as it takes no swipes.
    sexyArcView_ = named(new SexyArcView, "reviewCard");
    sexyArcView_->setParent(this);
    // As delegate, this view answers the card's question whether a swipe may begin.
    sexyArcView_->setDelegate(this);
    QWidget* card = sexyArcView_;

    closeButton_ = framedButton(card, "closeButton", tr("Done"));
    connect(closeButton_, &QPushButton::clicked, this, &ReviewViewController::close);
    optionsButton_ = framedButton(card, "optionsButton", tr("Options"));
    connect(optionsButton_, &QPushButton::clicked, this, &ReviewViewController::showOptions);
    progressButton_ = framedButton(card, "progressButton", tr("Progress"));
    progressButton_->setToolTip(tr("Your progress (P)"));
    connect(progressButton_, &QPushButton::clicked, this, &ReviewViewController::showProgress);
    countLabel_ = whiteLabel(card, "countLabel", appFont("OpenSans-Semibold", 14));

    typeLabel_ = named(new PaddingLabel, "typeLabel");
    typeLabel_->setParent(card);
    setWhiteText(typeLabel_);
    typeLabel_->setAlignment(Qt::AlignCenter);
    typeLabel_->setStyleSheet("border:1px solid white;border-radius:2px;");

    wordLabel_ = named(new FitLabel, "wordLabel");
    wordLabel_->setParent(card);
    wordLabel_->setAlignment(Qt::AlignCenter);
    wordLabel_->setFont(appFont("OpenSans-Bold", 36));
    setWhiteText(wordLabel_);
    makeAccessibleControl(wordLabel_, tr("Hear the word"));
    connect(new TapRecognizer(wordLabel_), &TapRecognizer::recognized, this, &ReviewViewController::pronounce);

    speakButton_ = named(new CachedButton(card), "speakButton");
    // The icon is drawn at the screen's pixel ratio so that it stays sharp on a dense display.
    speakButton_->setIcon(QIcon(templatePixmap("speaker", QSize(32, 32), Qt::white, devicePixelRatioF())));
    speakButton_->setIconSize(QSize(32, 32));
    speakButton_->setFlat(true);
    speakButton_->setStyleSheet("QPushButton{border:none;background:transparent;}");
    speakButton_->setCursor(Qt::PointingHandCursor);
    speakButton_->setAccessibleName(tr("Hear the word again"));
    connect(speakButton_, &QPushButton::clicked, this, &ReviewViewController::pronounce);

    phoneticLabel_ = named(new AttributedLabel, "phoneticLabel");
    phoneticLabel_->setParent(card);
    phoneticLabel_->setFont(appFont("OpenSans-Regular", 14));
    phoneticLabel_->setAlignment(Qt::AlignCenter);
    setWhiteText(phoneticLabel_);

    meanLabel_ = whiteLabel(card, "meanLabel", appFont("OpenSans-Light", 17));
    egLabel_ = whiteLabel(card, "egLabel", appFont("OpenSans-Light", 18));

    revealButton_ = framedButton(card, "revealButton", tr("Show meaning"));
    connect(revealButton_, &QPushButton::clicked, this, &ReviewViewController::reveal);
    // A click anywhere on the card reveals the meaning too.
    connect(new TapRecognizer(card), &TapRecognizer::recognized, this, &ReviewViewController::reveal);
    const QString titles[] = {tr("Again"), tr("Hard"), tr("Good"), tr("Easy")};
    for (int i = 0; i < 4; ++i) {
        rateButtons_[i] = framedButton(card, kRatingNames[i], titles[i]);
        // The accessible name keeps the bare title. reveal() reads it back to build the two-line
        // text, so intervals from earlier cards do not pile up in the button.
        rateButtons_[i]->setAccessibleName(titles[i]);
        // The index from 0 to 3 becomes a rating from 1 to 4, so the third button, Good, sends 3.
        connect(rateButtons_[i], &QPushButton::clicked, this, [this, i] { rate(static_cast<fsrs::Rating>(i + 1)); });
    }

    messageLabel_ = whiteLabel(card, "messageLabel", appFont("OpenSans-Bold", 24));
    detailLabel_ = whiteLabel(card, "detailLabel", appFont("OpenSans-Light", 17));
    // Shown by the card or by the message that takes its place.
    for (QWidget* w : std::initializer_list<QWidget*>{typeLabel_, wordLabel_, speakButton_, phoneticLabel_, meanLabel_,
                                                      egLabel_, revealButton_, messageLabel_, detailLabel_})
        w->hide();
    for (auto* button : rateButtons_) button->hide();
    setFocusPolicy(Qt::StrongFocus);
}

// The overlay comes up before the session starts, so the first word is spoken with the review
// already presented.
void ReviewViewController::present() {
    presentOverlay();
    startSession();
}

void ReviewViewController::close() {
    // Stops the timer first, so that it cannot bring up a new card and speak it during the
    // dismissal.
    wake_.reset();
    if (auto* progress = progressScreen()) progress->close();  // it is shown over the review only
    // The callback is copied into the lambda, which then does not depend on this view still
    // existing.
    auto closed = services_.closed;
    dismissOverlay(0, [closed] {
        if (closed) closed();
    });
}

// Also runs after a change of options: a new session replaces the old one, and the card starts
// again with its meaning hidden.
void ReviewViewController::startSession() {
    wake_.reset();
    prepared_.cancel();
    if (services_.store->preparing()) {
        // A list saved before reviews is getting its cards: the review starts once the store
        // says it has them.
        prepared_ = services_.store->observePrepared([this] { startSession(); });
        // With a session already on screen, its card stays in place while the store prepares; the
        // waiting message is for the first start.
        if (!session_) {
            messageLabel_->setText(tr("Getting your words ready..."));
            messageLabel_->show();
            layOut();
        }
        return;
    }
    const auto prefs = ReviewPreferences::read(services_.defaults);
    // With nothing stored, the language and the voice keep the values they had.
    if (auto code = services_.defaults.stringValue(PrefKey::language)) language_ = *code;
    if (auto voice = services_.defaults.stringValue(PrefKey::pronVoice)) voice_ = *voice;
    ReviewSettings settings;
    settings.desiredRetention = prefs.desiredRetention();
    session_ = std::make_unique<ReviewSession>(
        ReviewSession::Services{*services_.store, services_.now, services_.startOfDay}, settings, prefs.newPerDay);
    session_->refresh();
    show(true);
}

// Draws the session's present state and must be called after anything that changes its current
// word. It needs session_ to be set. The meaning counts as hidden again from here, so a rating
// cannot carry over to the new card.
void ReviewViewController::show(bool pronounceWord) {
    revealed_ = false;
    countLabel_->setText(tr("%1 due · %2 new").arg(session_->dueCount()).arg(session_->freshCount()));
    if (session_->currentWord()) {
        showCard();
        if (pronounceWord) pronounce();
    } else {
        showNothingDue();
    }
    // Laid out last, because the heights depend on the texts just set.
    layOut();
}

void ReviewViewController::showCard() {
    // A timer left from an earlier "nothing due" message would otherwise redraw the card and hide
    // a meaning already revealed.
    wake_.reset();
    // show() has checked that there is a current word, so the pointer can be followed here.
    const Word& word = *session_->currentWord();
    wordLabel_->setText(nameText(&word));
    const auto type = partOfSpeechText(&word);
    // The frame of an empty label would still be drawn, so the label is hidden for a word with no
    // part of speech. That is why it is not in the list of widgets shown below.
    typeLabel_->setVisible(type.has_value());
    if (type) typeLabel_->setText(labelText(*type));
    const auto phonetic = phoneticText(&word);
    if (phonetic)
        phoneticLabel_->setAttributedText(phoneticLine(labelText(*phonetic)));
    else
        phoneticLabel_->setText(QString());
    // As the player does: only as much of the meaning as a card can show is lower-cased.
    const TextView meaning = word.meaning(language_);
    meanLabel_->setText(meaning ? labelText(lowercased(utf8Head(*meaning, kShownTextBytes))) : QString());
    egLabel_->setText(labelText(word.eg()));

    for (QWidget* w :
         {static_cast<QWidget*>(wordLabel_), static_cast<QWidget*>(speakButton_), static_cast<QWidget*>(phoneticLabel_),
          static_cast<QWidget*>(egLabel_), static_cast<QWidget*>(revealButton_)})
        w->show();
    // The meaning's text is already in place; reveal() has only to show it.
    meanLabel_->hide();
    for (auto* button : rateButtons_) button->hide();
    messageLabel_->hide();
    detailLabel_->hide();
    // Set after the rating buttons are hidden, since hiding the button that has the focus makes Qt
    // move the focus elsewhere.
    revealButton_->setFocus(Qt::OtherFocusReason);
}

// Replaces the card with a message. An empty list gets advice on adding words; otherwise the text
// says when the next word is due and how many new words are held back.
void ReviewViewController::showNothingDue() {
    for (QWidget* w :
         {static_cast<QWidget*>(wordLabel_), static_cast<QWidget*>(speakButton_), static_cast<QWidget*>(phoneticLabel_),
          static_cast<QWidget*>(meanLabel_), static_cast<QWidget*>(egLabel_), static_cast<QWidget*>(revealButton_),
          static_cast<QWidget*>(typeLabel_)})
        w->hide();
    for (auto* button : rateButtons_) button->hide();
    auto& store = *services_.store;
    // The list counts as empty when it has neither new words nor a due time. Testing new words
    // alone would call a list of fully rated words empty.
    const bool anyWords = store.freshCount() > 0 || store.earliestDue().has_value();
    if (!anyWords) {
        messageLabel_->setText(tr("No words to review"));
        detailLabel_->setText(tr("Add words to your remember list from the flash cards, then review them here."));
    } else {
        messageLabel_->setText(tr("Nothing to review now"));
        QString detail;
        if (const auto due = session_->nextDue()) detail = nextDueText(*due);
        const auto waiting = store.freshCount();
        if (waiting > 0) {
            // The line break goes in only when a due time comes before it, so a list of new words
            // alone does not start with a blank line.
            if (!detail.isEmpty()) detail += "\n";
            detail += waiting == 1 ? tr("1 new word waits for tomorrow.")
                                   : tr("%1 new words wait for tomorrow.").arg(waiting);
        }
        detailLabel_->setText(detail);
    }
    messageLabel_->show();
    detailLabel_->show();
    closeButton_->setFocus(Qt::OtherFocusReason);
    // Last, so that the message can give way to a card without the learner doing anything.
    wakeAtNextDue();
}

// Words the due time by local calendar day, not by hours left: later today gives a clock time,
// tomorrow just the day, and anything further a date.
QString ReviewViewController::nextDueText(ReviewTime due) const {
    const ReviewTime now = services_.now();
    const ReviewTime today = services_.startOfDay(now);
    // From Monday 00:00 a day and a half leads to about Tuesday noon, and startOfDay() takes that
    // back to Tuesday 00:00. Adding a single day would land at 23:00 on Monday when a clock change
    // makes the day 25 hours long. The day after is found the same way.
    const ReviewTime tomorrow = services_.startOfDay(today + kSecondsPerDay + kSecondsPerDay / 2);
    const QDateTime when = QDateTime::fromSecsSinceEpoch(due);
    // The limit is exclusive: 23:59 today is given as a time, while midnight itself already reads
    // as tomorrow.
    if (due < tomorrow) return tr("The next word is due at %1.").arg(when.toString("HH:mm"));
    const ReviewTime dayAfter = services_.startOfDay(tomorrow + kSecondsPerDay + kSecondsPerDay / 2);
    if (due < dayAfter) return tr("The next word is due tomorrow.");
    return tr("The next word is due on %1.").arg(when.toString("d MMMM yyyy"));
}

// Sets at most one timer for the next due word, replacing any earlier one. With no due time ahead,
// no timer is set.
void ReviewViewController::wakeAtNextDue() {
    wake_.reset();
    const auto due = session_->nextDue();
    if (!due) return;
    // A word in its learning steps falls due within the day: the screen shows it then.
    const ReviewTime wait = *due - services_.now();
    // A wait of more than a day is not timed, so the message then stays until the session is
    // started again.
    if (wait > kSecondsPerDay) return;
    QPointer<ReviewViewController> weakSelf(this);
    // The extra second makes the timer fire just after the due time: a word due in 600 seconds is
    // looked for after 601. A due time already past counts as 0, which gives a wait of 1 second
    // and not a negative one.
    wake_ = services_.scheduler.scheduleOnce(static_cast<double>(std::max<ReviewTime>(wait, 0) + 1), [weakSelf] {
        // The view may be gone when the timer fires. If the refresh still finds nothing due,
        // show() comes back to the message, which sets the next timer.
        if (!weakSelf || !weakSelf->session_) return;
        weakSelf->session_->refresh();
        weakSelf->show(true);
    });
}

void ReviewViewController::reveal() {
    // A click on the card also arrives while a message is shown or the meaning is already out;
    // both are ignored.
    if (!session_ || !session_->current() || revealed_) return;
    revealed_ = true;
    meanLabel_->show();
    revealButton_->hide();
    // One interval for each rating, in rating order, worked out for the current card, so the
    // learner sees what a choice leads to before making it.
    const auto waits = session_->intervals();
    for (int i = 0; i < 4; ++i) {
        rateButtons_[i]->setText(
            QString("%1\n%2").arg(rateButtons_[i]->accessibleName(), QString::fromStdString(intervalText(waits[i]))));
        rateButtons_[i]->show();
    }
    // Index 2 is Good, so the keyboard starts on that rating.
    rateButtons_[2]->setFocus(Qt::OtherFocusReason);
    layOut();
}

// Returns true when the rating was saved. It is refused while the meaning is hidden, so the keys 1
// to 4 do nothing until reveal() has run.
bool ReviewViewController::rate(fsrs::Rating rating) {
    if (!session_ || !session_->current() || !revealed_) return false;
    // The id is copied before rating, because the session may have moved to another word
    // afterwards and the two are compared below.
    const auto rated = session_->current()->wordId;
    const auto outcome = session_->rate(rating);
    if (!outcome.saved()) {
        // The card stays, to be rated again, unless its word has been deleted meanwhile.
        auto* alert = new StatusAlert("meditation", tr("Not saved"), QString::fromStdString(outcome.reason), this);
        alert->showFor(2.5);
        // With the same word still current, the card keeps its revealed state and can be rated at
        // once; a different word or none needs a full redraw.
        if (!session_->current() || session_->current()->wordId != rated) show(true);
        return false;
    }
    show(true);
    return true;
}

void ReviewViewController::pronounce() {
    if (!session_ || !session_->currentWord() || !services_.audio) return;
    // The player may be null, in which case the word is shown without sound. The namespace is
    // spelt out because the plain name would find this method instead of the free function.
    if (AudioPlayable* audio = services_.audio()) tessary::pronounce(*audio, *session_->currentWord(), voice_);
}

// Refuses swipes, so a card leaves through a rating and not by being dragged away.
bool ReviewViewController::arcViewShouldBeginSwipe() {
    return false;
}

void ReviewViewController::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is ignored, so digits and Enter on the number pad work like those on the
    // main keys.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain) {
        switch (event->key()) {
            case Qt::Key_Escape:
                close();
                return;
            case Qt::Key_P:
                showProgress();
                return;
            case Qt::Key_Space:
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Once the meaning is out, these keys are left to the base class and do not rate
                // the card.
                if (session_ && session_->current() && !revealed_) {
                    reveal();
                    return;
                }
                break;
            case Qt::Key_1:
            case Qt::Key_2:
            case Qt::Key_3:
            case Qt::Key_4:
                // The digit keys have consecutive codes, so Key_3 minus Key_0 gives 3, the rating
                // Good.
                rate(static_cast<fsrs::Rating>(event->key() - Qt::Key_0));
                return;
            default:
                break;
        }
    }
    Overlay::keyPressEvent(event);
}

// The preferences are read at each opening, so the entries show the values now in force. The
// actions hold a weak pointer, as the view may be gone when one is chosen.
void ReviewViewController::showOptions() {
    const auto prefs = ReviewPreferences::read(services_.defaults);
    auto* sheet = new AlertController(tr("Review"), QString(), AlertController::Style::actionSheet, this);
    QPointer<ReviewViewController> weakSelf(this);
    sheet->addAction(tr("New words a day: %1").arg(prefs.newPerDay), AlertController::ActionStyle::normal, [weakSelf] {
        if (weakSelf) weakSelf->chooseNewPerDay();
    });
    sheet->addAction(tr("Desired retention: %1%").arg(prefs.retentionPercent), AlertController::ActionStyle::normal,
                     [weakSelf] {
                         if (weakSelf) weakSelf->chooseRetention();
                     });
    const QString reminder =
        prefs.reminder ? tr("Daily reminder: %1")
                             .arg(QString::fromStdString(ReviewPreferences::timeOfDayText(prefs.reminderMinutes)))
                       : tr("Daily reminder: off");
    sheet->addAction(reminder, AlertController::ActionStyle::normal, [weakSelf] {
        if (weakSelf) weakSelf->chooseReminder();
    });
    sheet->addAction(tr("Cancel"), AlertController::ActionStyle::cancel);
    sheet->present();
}

void ReviewViewController::chooseReminder() {
    auto* sheet =
        new AlertController(tr("Daily reminder"), tr("A desktop notification at this time when words are due."),
                            AlertController::Style::actionSheet, this);
    QPointer<ReviewViewController> weakSelf(this);
    // Shared by Off and the times: no value turns the reminder off. The preference is stored
    // before the callback runs, so that whoever reschedules reads the new time. The session is
    // left alone, as its cards do not depend on the reminder.
    auto store = [weakSelf](std::optional<int> minutes) {
        if (!weakSelf) return;
        ReviewPreferences::storeReminder(weakSelf->services_.defaults, minutes);
        if (weakSelf->services_.reminderChanged) weakSelf->services_.reminderChanged();
    };
    sheet->addAction(tr("Off"), AlertController::ActionStyle::normal, [store] { store(std::nullopt); });
    for (const int minutes : kReminderChoices)
        sheet->addAction(QString::fromStdString(ReviewPreferences::timeOfDayText(minutes)),
                         AlertController::ActionStyle::normal, [store, minutes] { store(minutes); });
    sheet->addAction(tr("Cancel"), AlertController::ActionStyle::cancel);
    sheet->present();
}

void ReviewViewController::chooseNewPerDay() {
    auto* sheet = new AlertController(tr("New words a day"), QString(), AlertController::Style::actionSheet, this);
    QPointer<ReviewViewController> weakSelf(this);
    for (const int n : kNewPerDayChoices)
        sheet->addAction(QString::number(n), AlertController::ActionStyle::normal, [weakSelf, n] {
            if (!weakSelf) return;
            ReviewPreferences::storeNewPerDay(weakSelf->services_.defaults, n);
            // The daily limit is handed to the session when it is made, so a new session is needed
            // for the choice to count at once.
            weakSelf->startSession();
        });
    sheet->addAction(tr("Cancel"), AlertController::ActionStyle::cancel);
    sheet->present();
}

void ReviewViewController::chooseRetention() {
    auto* sheet =
        new AlertController(tr("Desired retention"), tr("Higher keeps more words in mind, with more reviews a day."),
                            AlertController::Style::actionSheet, this);
    QPointer<ReviewViewController> weakSelf(this);
    for (const int percent : kRetentionChoices)
        sheet->addAction(QString("%1%").arg(percent), AlertController::ActionStyle::normal, [weakSelf, percent] {
            if (!weakSelf) return;
            ReviewPreferences::storeRetentionPercent(weakSelf->services_.defaults, percent);
            // As with the daily limit, the retention is fixed when a session is made; restarting
            // also brings the intervals on the rating buttons into line with it.
            weakSelf->startSession();
        });
    sheet->addAction(tr("Cancel"), AlertController::ActionStyle::cancel);
    sheet->present();
}

void ReviewViewController::showProgress() {
    // Does nothing before the first session exists or while a progress view is up. One that is
    // closing does not count, so a new one can be opened at once.
    if (progressScreen() || !session_) return;
    QPointer<ReviewViewController> weakSelf(this);
    progress_ = new ProgressViewController(
        ProgressViewController::Services{
            .store = services_.store,
            .now = services_.now,
            .startOfDay = services_.startOfDay,
            .dueToday = [weakSelf]() -> std::size_t {
                // Counts from the session on screen, so the figure matches the total of the
                // review's own count line; it is 0 if the review has gone.
                if (!weakSelf || !weakSelf->session_) return 0;
                return weakSelf->session_->dueCount() + weakSelf->session_->freshCount();
            },
        },
        this);
    progress_->present();
}

// The pointer clears itself when the view is destroyed, and a view being dismissed already counts
// as closed.
ProgressViewController* ReviewViewController::progressScreen() const {
    return progress_ && !progress_->isDismissing() ? progress_.data() : nullptr;
}

void ReviewViewController::resizeEvent(QResizeEvent* event) {
    Overlay::resizeEvent(event);
    layOut();
}

// Places the widgets by hand in two groups: the word, phonetic and meaning run down from the top,
// while the buttons and the example are measured up from the bottom. It runs on a resize and after
// the texts or the revealed state change. Hidden widgets are placed as well.
void ReviewViewController::layOut() {
    const int w = width();
    const int h = height();
    sexyArcView_->setGeometry(rect());
    // At most 300 wide with 16 pixels free on either side: a width of 280 gives 248. The lower
    // limit of 0 keeps a very narrow window from giving a negative width.
    const int textWidth = std::min(300, std::max(w - 32, 0));
    // Centres a widget at the given width and returns its bottom edge, so the next one can be
    // placed below it.
    auto centred = [&](QWidget* view, int top, int width) {
        const int height = view->hasHeightForWidth() ? view->heightForWidth(width) : view->sizeHint().height();
        view->setGeometry((w - width) / 2, top, width, height);
        return top + height;
    };
    closeButton_->setGeometry(8, 12, 72, 36);
    progressButton_->setGeometry(8, 56, 84, 36);
    optionsButton_->setGeometry(w - 8 - 84, 12, 84, 36);
    // Fits between the two top buttons: at a width of 400 it runs from 88 to 296, with Done ending
    // at 80 and Options starting at 308.
    countLabel_->setGeometry(88, 12, std::max(w - 2 * 96, 0), 36);
    const QSize type = typeLabel_->sizeHint();
    // Right-aligned 16 pixels from the edge, and at least 42 wide so that a short text still gets
    // a proper frame.
    typeLabel_->setGeometry(w - 16 - std::max(type.width(), 42), 60, std::max(type.width(), 42), type.height());

    int y = centred(wordLabel_, 140, std::max(w - 64, 0));
    speakButton_->setGeometry((w - 32) / 2, y + 10, 32, 32);
    // The 52 is made up of 10 above the speaker button, its height of 32, and 10 below.
    y = centred(phoneticLabel_, y + 52, std::max(w - 32, 0));
    centred(meanLabel_, y + 10, textWidth);

    const int buttonsTop = h - 24 - 56;
    const int gap = 8;
    // Four equal buttons share at most 420 pixels, less 32 of margin and three gaps of 8. At a
    // width of 400 each is (400 - 32 - 24) / 4 = 86 wide and the row starts at 16; from 420 up
    // they stay at 91 and the row is centred.
    const int buttonWidth = std::max((std::min(w, 420) - 32 - 3 * gap) / 4, 0);
    int x = (w - (4 * buttonWidth + 3 * gap)) / 2;
    for (auto* button : rateButtons_) {
        button->setGeometry(x, buttonsTop, buttonWidth, 56);
        x += buttonWidth + gap;
    }
    // Takes the place of the rating row: 40 high and 8 down, it sits in the middle of the row's 56
    // pixels.
    revealButton_->setGeometry((w - 200) / 2, buttonsTop + 8, 200, 40);
    const int egHeight = egLabel_->heightForWidth(textWidth);
    // The bottom edge is fixed 10 pixels above the buttons, so a longer example grows upwards.
    egLabel_->setGeometry((w - textWidth) / 2, buttonsTop - 10 - egHeight, textWidth, egHeight);

    // The message starts a little above the middle: at a height of 600, two fifths is 240, less 40
    // gives 200. It may overlap the card's widgets, as the two are not shown together.
    const int messageTop = h * 2 / 5 - 40;
    y = centred(messageLabel_, messageTop, textWidth);
    centred(detailLabel_, y + 12, textWidth);
}

// Describes the screen from its own widgets, so the texts are those the learner sees. The same
// keys are present in both cases: with a card the message and detail are null, and without one the
// card and intervals are.
QJsonObject ReviewViewController::reviewState() const {
    QJsonObject state{{"open", isVisible() && !isDismissing()},
                      {"due", session_ ? qint64(session_->dueCount()) : 0},
                      {"new", session_ ? qint64(session_->freshCount()) : 0},
                      {"revealed", revealed_}};
    if (session_ && session_->currentWord()) {
        // Without a phonetic, showCard() sets plain empty text, so the attributed text is used
        // only when it holds something.
        const AttributedText phonetic = phoneticLabel_->attributedText();
        state.insert("card", QJsonObject{
                                 {"word", wordLabel_->text()},
                                 {"type", typeLabel_->isVisible() ? QJsonValue(typeLabel_->text()) : QJsonValue()},
                                 {"phonetic", phonetic.isEmpty() ? phoneticLabel_->text() : phonetic.text()},
                                 {"meaning", meanLabel_->text()},
                                 {"meaningVisible", meanLabel_->isVisible()},
                                 {"example", egLabel_->text()},
                             });
        QJsonObject intervals;
        // The intervals are given even while the meaning is hidden, before the buttons show them;
        // "revealed" tells the two states apart.
        const auto waits = session_->intervals();
        for (int i = 0; i < 4; ++i) intervals.insert(kIntervalKeys[i], QString::fromStdString(intervalText(waits[i])));
        state.insert("intervals", intervals);
        state.insert("message", QJsonValue());
        state.insert("detail", QJsonValue());
    } else {
        state.insert("card", QJsonValue());
        state.insert("intervals", QJsonValue());
        // While the store is preparing there is no session yet, so this branch also reports the
        // waiting message.
        state.insert("message", messageLabel_->text());
        state.insert("detail", detailLabel_->text());
    }
    return state;
}

}  // namespace tessary
