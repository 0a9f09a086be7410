/*
 * Runs the player screen: a full-window arc that holds the card's labels and buttons, with a
 * player engine behind it. The constructor sets up the first-run helper, the engine and the
 * keyboard shortcuts; the rest of the views follow when the first show runs the load sequence.
 * Taps and the arc's reports go to the engine, which answers through the CardDisplay methods, and
 * these write to the labels. The meaning and the example are stored whole and cut to the free room
 * in one place, again after new text and after a resize. Keys take the same paths, with one swipe
 * held back while the arc bounces.
 */
#include "Controllers/Play/PlayViewController.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QAbstractButton>
#include <QApplication>
#include <QShortcut>
#include <QTimer>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ui/AlertController.h"
#include "Utilities/Extentions/AnchorLayout.h"
#include "platform/ui/AppFonts.h"
#include "Views/AttributedLabel.h"
#include "Views/CachedButton.h"
#include "Controllers/Play/CardMask.h"
#include "Controllers/Play/CardScale.h"
#include "Controllers/Play/CardText.h"
#include "platform/ui/CoachMarks.h"
#include "platform/ui/Console.h"
#include "Controllers/Play/FitLabel.h"
#include "platform/ui/Icons.h"
#include "Controllers/Play/LanguagePicker.h"
#include "Utilities/Extentions/Lazy.h"
#include "Views/PaddingLabel.h"
#include "Utilities/Extentions/Pop.h"
#include "core/PreferenceKeys.h"
#include "Utilities/Extentions/SafeArea.h"
#include "Views/SexyArcView.h"
#include "platform/ui/SaveAlerts.h"
#include "platform/ui/StatusAlert.h"
#include "platform/ui/TapRecognizer.h"
#include "Views/TextLabel.h"
#include "platform/ui/AccessibleControl.h"
#include "platform/ui/WhatsNewSheet.h"

namespace tessary {

namespace {

// Sets both text roles, since labels draw with WindowText and buttons with ButtonText. It works on
// a copy of the widget's palette, so the other colours stay as they were.
void setWhiteText(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    w->setPalette(p);
}

// Gives the colour as cardState() reports it: HexRgb leaves out the alpha, and the digits are
// upper case. QColor(255, 128, 0) gives "#FF8000".
QString colorName(const QColor& c) {
    return c.name(QColor::HexRgb).toUpper();
}

}  // namespace

// Makes no card view itself. The helper's callbacks look things up when they are called, so the
// labels they name can be made later; the welcome callback uses engine_, which is set further
// down, so it must not run before the constructor is done.
PlayViewController::PlayViewController(Services services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName("PlayViewController");
    firstRun_ = std::make_unique<FirstRun>(
        services_.defaults, this, [this] { showWelcomeCard(); },
        [this] {
            return FirstRun::Targets{languageLabel(), saveButton(), wordLabel()};
        });
    // The engine gets this screen as its display, and the stores by way of services_. The screen
    // must therefore outlast the engine's work, which the destructor sees to by dropping the
    // engine first.
    PlayerEngine::Environment env{
        .display = *this,
        .defaults = services_.defaults,
        .notifications = services_.notifications,
        .scheduler = services_.scheduler,
        .database = services_.database,
        .store = services_.store,
    };
    // Calling an empty std::function throws, so the optional factory is tested before it is
    // called. The audio and random functions are handed on uncalled, empty or not.
    if (services_.makeFeedback) env.feedbackGenerator = services_.makeFeedback();
    env.makeAudioPlayer = services_.makeAudioPlayer;
    env.randomIndex = services_.randomIndex;
    env.firstRun = [this] { firstRun_->start(); };
    env.log = [](const std::string& line) { Console::print(QString::fromStdString(line)); };
    engine_ = PlayerEngine::create(std::move(env));

    // Keyboard: the same paths as the arc and the taps. Window-wide, but not while a sheet,
    // an alert or a coach mark has the user's attention.
    auto shortcut = [this](QKeySequence keys, std::function<void()> action) {
        // The shortcut is a child of this screen and goes with it. The keys and the action are
        // captured by value, because the parameters are gone by the time a key is pressed.
        auto* s = new QShortcut(keys, this, [this, keys, action] {
            if (overlayShown()) return;
            // Space and Enter press the card's button that has the keyboard focus. A plain
            // click: animateClick() would leave the button down, and the key's release would
            // then click it a second time.
            auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            // The arrows skip this branch and turn the card even when a button has the focus. With
            // the focus on the save button, Space saves the word and the card stays; with the
            // focus on no button of this screen, Space turns the card.
            if (button && isAncestorOf(button) && keys[0].key() != Qt::Key_Right && keys[0].key() != Qt::Key_Left) {
                button->click();
                return;
            }
            action();
        });
        s->setContext(Qt::WindowShortcut);
    };
    shortcut(Qt::Key_Right, [this] { swipeFromKeyboard(Direction::right); });
    shortcut(Qt::Key_Space, [this] { swipeFromKeyboard(Direction::right); });
    shortcut(Qt::Key_Left, [this] { swipeFromKeyboard(Direction::left); });
    // Return is the main key and Enter the one on the keypad; Qt tells them apart, so each needs
    // its own shortcut.
    shortcut(Qt::Key_Return, [this] { engine_->speakTapped(TapSource::speakButton); });
    shortcut(Qt::Key_Enter, [this] { engine_->speakTapped(TapSource::speakButton); });
}

// The child views are deleted by QWidget's destructor, which runs after this class's members are
// gone, bannerEvents_ among them. Clearing the delegates first keeps a late report from the arc or
// the banner from reaching a destroyed object.
PlayViewController::~PlayViewController() {
    if (sexyArcView_) sexyArcView_->setDelegate(nullptr);
    if (banner_) banner_->setDelegate(nullptr);
    engine_.reset();  // invalidates the pending reveal before the views go
}

// Before the load there is nothing to lay out; layoutCardViews() reads the size itself. After it,
// fonts and constraints are redone only when the scale changes, but the texts are fitted each
// time: the save button hangs from the bottom edge, so a new height can change their room at the
// same scale.
void PlayViewController::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!loaded_) return;
    const double scale = cardScale(QSizeF(size()));
    if (scale != cardScale_) {
        cardScale_ = scale;
        layOutCard();
    }
    fitTexts();
}

void PlayViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show event comes each time the screen is shown again; loaded_ turns the later calls into
    // nothing.
    loadViewIfNeeded();
}

void PlayViewController::loadViewIfNeeded() {
    if (loaded_) return;
    // Set before the work, not after it, so that a show event or a second call arriving during the
    // load does not start it again.
    loaded_ = true;
    // The settings are read before the banner (they refresh the language label), and the
    // catalogue read starts before the taps and views, so the window never waits for it.
    if (services_.prepareAudioSession) services_.prepareAudioSession();
    // Text that arrives this early still finds its label, because the accessors make what they
    // need. Views can thus be made in another order than buildCardViews() names them, which is why
    // that method sets the stacking itself.
    engine_->loadSettings();
    buildBanner();
    engine_->loadCatalogue();
    bindTaps();
    buildCardViews();
    firstRun_->prepare();  // while the catalogue is read
}

bool PlayViewController::catalogueShown() const {
    return engine_->catalogueArrived() && firstRun_->shown();
}

// Asked when a key is pressed, and once more before a held-back swipe is carried out. The casts
// only fit the type the lookup takes.
bool PlayViewController::overlayShown() const {
    return Overlay::shown<AlertController>(const_cast<PlayViewController*>(this)) ||
           Overlay::shown<WhatsNewSheet>(const_cast<PlayViewController*>(this)) ||
           Overlay::shown<CoachMark>(const_cast<PlayViewController*>(this));
}

// Views, each made on first use.

SexyArcView* PlayViewController::sexyArcView() {
    // The other card views are parented to the arc through this accessor, so whichever is asked
    // for first brings the arc with it. Code that must not create views, such as cardState(),
    // reads the fields instead.
    return lazy(sexyArcView_, [this] {
        auto* view = named(new SexyArcView, "sexyArcView");
        view->setParent(this);
        return view;
    });
}

FitLabel* PlayViewController::wordLabel() {
    return lazy(wordLabel_, [this] {
        auto* view = named(new FitLabel, "wordLabel");
        view->setParent(sexyArcView());
        return view;
    });
}

QPushButton* PlayViewController::speakButton() {
    return lazy(speakButton_, [this] { return named(new CachedButton(sexyArcView()), "speakButton"); });
}

AttributedLabel* PlayViewController::phoneticLabel() {
    return lazy(phoneticLabel_, [this] {
        auto* view = named(new AttributedLabel, "phoneticLabel");
        view->setParent(sexyArcView());
        return view;
    });
}

TextLabel* PlayViewController::meanLabel() {
    return lazy(meanLabel_, [this] { return named(new TextLabel(sexyArcView()), "meanLabel"); });
}

TextLabel* PlayViewController::languageLabel() {
    return lazy(languageLabel_, [this] { return named(new TextLabel(sexyArcView()), "languageLabel"); });
}

PaddingLabel* PlayViewController::typeLabel() {
    return lazy(typeLabel_, [this] {
        auto* view = named(new PaddingLabel, "typeLabel");
        view->setParent(sexyArcView());
        return view;
    });
}

QWidget* PlayViewController::bottomBanner() {
    return lazy(bottomBanner_, [this] { return named(new QWidget(sexyArcView()), "bottomBanner"); });
}

QPushButton* PlayViewController::saveButton() {
    return lazy(saveButton_, [this] { return named(new CachedButton(sexyArcView()), "saveButton"); });
}

TextLabel* PlayViewController::egLabel() {
    return lazy(egLabel_, [this] { return named(new TextLabel(sexyArcView()), "egLabel"); });
}

// Load steps.

void PlayViewController::buildBanner() {
    banner_ = new AdBannerView(bottomBanner());
    // The unit, the root controller and the delegate are set before load() below, so that they are
    // in place when the banner's first report comes.
    banner_->setAdUnitID(services_.adUnitID);
    banner_->setRootViewController(this);
    banner_->setDelegate(&bannerEvents_);
    AnchorLayout::of(bottomBanner())->makeConstraints(banner_, [&](ConstraintMaker& make) {
        make.bottom().equalTo(bottomBanner());
        make.centerX().equalTo(bottomBanner());
    });
    banner_->load();
}

// The TapSource goes along with the request so that pop() can later animate the view that was
// tapped. The Return and Enter keys use the speaker's value too.
void PlayViewController::bindTaps() {
    connect(saveButton(), &QPushButton::clicked, this, [this] { engine_->saveCurrentWord(); });
    connect(speakButton(), &QPushButton::clicked, this, [this] { engine_->speakTapped(TapSource::speakButton); });
    // The word label's recogniser is made with the card views, once the label has its place.
}

void PlayViewController::buildCardViews() {
    // From here to the stacking loop the views get their starting look. Only the word label, with
    // its waiting text, and the banner's holder are left unhidden on the card; the parts hidden
    // here are shown together by showWelcomeCard(). A child hidden explicitly stays hidden when Qt
    // shows its parent, so these calls hold through the first show.
    sexyArcView()->setDelegate(this);

    wordLabel()->setText(tr("Updating new words..."));
    wordLabel()->setAlignment(Qt::AlignCenter);
    setWhiteText(wordLabel());

    speakButton()->hide();
    speakButton()->setIcon(QIcon(templatePixmap("speaker", QSize(32, 32), Qt::white, devicePixelRatioF())));
    speakButton()->setIconSize(QSize(32, 32));
    speakButton()->setFlat(true);
    speakButton()->setStyleSheet("QPushButton{border:none;background:transparent;}");
    speakButton()->setCursor(Qt::PointingHandCursor);

    phoneticLabel()->hide();
    phoneticLabel()->setAlignment(Qt::AlignCenter);
    setWhiteText(phoneticLabel());

    meanLabel()->setWordWrap(true);
    setWhiteText(meanLabel());
    meanLabel()->setAlignment(Qt::AlignCenter);
    meanLabel()->hide();

    // The menu button: a plain view holding the menu icon, above the arc.
    menuButton_ = new QWidget(this);
    menuButton_->setObjectName("menuButton");
    menuButton_->setFixedSize(56, 56);
    menuButton_->setCursor(Qt::PointingHandCursor);
    auto* icon = new QLabel(menuButton_);
    icon->setPixmap(iconPixmap("menu-options", QSize(24, 24), devicePixelRatioF()));
    icon->setScaledContents(true);
    // Centres the icon: 16 + 24 + 16 = 56, the button's fixed side. The wide margin makes the tap
    // area larger than the picture, so the three numbers have to change together.
    icon->setGeometry(16, 16, 24, 24);
    auto* menuTap = new TapRecognizer(menuButton_);
    QPointer<PlayViewController> weakSelf(this);
    connect(menuTap, &TapRecognizer::recognized, this, [weakSelf] {
        // The function is looked up at the tap. Without a side menu it is empty, and the tap does
        // nothing.
        if (weakSelf && weakSelf->services_.toggleMenu) weakSelf->services_.toggleMenu();
    });

    languageLabel()->hide();
    setWhiteText(languageLabel());
    // Its default font, with the app's colour emoji family behind it for the flag: found at
    // the first try rather than after asking every installed font in turn.
    languageLabel()->setFont(withAppFallbacks(languageLabel()->font()));
    languageLabel()->setAlignment(Qt::AlignCenter);
    engine_->refreshLanguageLabel();
    languageLabel()->setCursor(Qt::PointingHandCursor);
    connect(new TapRecognizer(languageLabel()), &TapRecognizer::recognized, this, &PlayViewController::handleLanguage);

    typeLabel()->hide();
    typeLabel()->setText(tr("Welcome"));
    setWhiteText(typeLabel());
    typeLabel()->setAlignment(Qt::AlignCenter);
    typeLabel()->setStyleSheet("border:1px solid white;border-radius:2px;");

    bottomBanner();

    saveButton()->hide();
    saveButton()->setText(tr("+ Add to remember list"));
    saveButton()->setCursor(Qt::PointingHandCursor);
    // The style sheet sets the text colour, so this button needs no setWhiteText(). An alpha of 40
    // out of 255 lays about 16% white over the card while the button is pressed.
    saveButton()->setStyleSheet(
        "QPushButton{color:white;background:transparent;border:1px solid white;"
        "border-radius:3px;padding:4px 8px 4px 8px;}"
        "QPushButton:pressed{background:rgba(255,255,255,40);}");

    egLabel()->setWordWrap(true);
    setWhiteText(egLabel());
    egLabel()->setAlignment(Qt::AlignCenter);
    egLabel()->hide();

    // Later views lie above earlier ones, in this order.
    for (QWidget* w :
         std::initializer_list<QWidget*>{wordLabel(), speakButton(), phoneticLabel(), meanLabel(), languageLabel(),
                                         typeLabel(), bottomBanner(), saveButton(), egLabel()})
        w->raise();
    // The menu button is the arc's sibling, not its child, and the arc fills the whole screen;
    // below the arc it could be neither seen nor tapped.
    menuButton_->raise();

    maskFor(CardPart::name);  // makes the three masks once
    connect(new TapRecognizer(wordLabel()), &TapRecognizer::recognized, this,
            [this] { engine_->speakTapped(TapSource::wordLabel); });

    // Names and roles for the keyboard and assistive technology.
    makeAccessibleControl(menuButton_, tr("Menu"));
    makeAccessibleControl(wordLabel(), tr("Hear the word"));
    makeAccessibleControl(languageLabel(), tr("Meaning language"));
    // A push button already has its role and takes the keyboard focus, so the two buttons need
    // just a name. The labels and the plain view above have neither.
    speakButton()->setAccessibleName(tr("Hear the word again"));
    saveButton()->setAccessibleName(tr("Add to remember list"));

    // Must follow the making of the views: the language and type labels are aligned to
    // menuButton_, which has no accessor that would create it on demand.
    layoutCardViews();
    // The screen takes the keys when it is picked, but is no Tab stop of its own: the card is,
    // with a ring like every other stop, and on it Space and Right turn the card.
    setFocusPolicy(Qt::ClickFocus);
    // The card's keys work from the start: the screen is the window's first focus, not the
    // first stop Tab would reach.
    setFocus(Qt::OtherFocusReason);
    makeAccessibleControl(sexyArcView(), tr("Card"), QAccessible::Pane);
    tabStops_ = {menuButton_, languageLabel(), wordLabel(), speakButton(), saveButton(), sexyArcView()};

    // One function serves both the first reading and later changes. It captures this, so the
    // observer's registration is kept in disposeBag_, which belongs to the screen.
    auto readLook = [this] { sexyArcView()->setHighContrast(services_.defaults.boolForKey(LookKey::highContrast)); };
    readLook();
    disposeBag_.add(services_.notifications.addObserver(AppKey::didChangeLook, readLook));
}

// Replaces Qt's Tab order while the focus is on this screen. The list is built afresh at each
// press, so a button hidden or shown since the last one is left out or taken in.
bool PlayViewController::focusNextPrevChild(bool next) {
    // Tab goes round the card's stops in reading order (the menu, the language, the word, its
    // speaker, the save button, the card), those shown now.
    std::vector<QWidget*> shown;
    for (QWidget* view : tabStops_) {
        // A control may pass its focus to a proxy. The proxy is then what focusWidget() returns,
        // so it is what the list must hold for the search below to find it.
        QWidget* stop = view && view->focusProxy() ? view->focusProxy() : view;
        if (stop && stop->isVisibleTo(this) && stop->isEnabled()) shown.push_back(stop);
    }
    const auto at = std::find(shown.begin(), shown.end(), QApplication::focusWidget());
    // With no stop to go to, or with the focus elsewhere in the window, Qt's own order applies. If
    // the focus is on the screen itself or on a child that is no stop, Tab goes to the first stop
    // and Shift+Tab to the last.
    if (shown.empty() ||
        (at == shown.end() && !isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != this))
        return QWidget::focusNextPrevChild(next);
    const std::size_t n = shown.size();
    std::size_t to = next ? 0 : n - 1;
    if (at != shown.end()) {
        const auto i = static_cast<std::size_t>(at - shown.begin());
        // Wraps at both ends. With four stops, forward from 3 gives 4 % 4 = 0, and back from 0
        // gives (0 + 4 - 1) % 4 = 3. Adding n first matters because the index is unsigned and 0 -
        // 1 would wrap to a huge number.
        to = next ? (i + 1) % n : (i + n - 1) % n;
    }
    shown[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// The part of the layout that does not depend on the scale, made once at load. The scaled part is
// layOutCard(), spelt with a capital O, which runs again from resizeEvent().
void PlayViewController::layoutCardViews() {
    QWidget* arc = sexyArcView();
    auto* root = AnchorLayout::of(this);
    root->makeConstraints(arc, [&](ConstraintMaker& make) {
        make.left().equalToSuperview();
        make.right().equalToSuperview();
        make.top().equalToSuperview();
        make.bottom().equalToSuperview();
    });
    root->makeConstraints(menuButton_, [&](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(8);
        equalToSafeAreaTop(this, make.top());
    });

    // Set before the call below, which takes its scale from this field.
    cardScale_ = cardScale(QSizeF(size()));
    layOutCard();
}

// The word, speaker, phonetic line and meaning hang from the top, each from the one before; the
// banner, save button and example are stacked up from the bottom. What is left between is the room
// fitTexts() shares out. Gaps and text widths grow with k, fonts with t: at k = 1.5 the word
// starts 210 below the top and the meaning may be 450 wide. Side margins, the speaker and the
// banner's height keep their size. Constraints are remade, not added, since this runs more than
// once.
void PlayViewController::layOutCard() {
    QWidget* arc = sexyArcView();
    const double k = cardScale_;
    const double t = cardTextScale(k);
    wordLabel()->setFont(appFont("OpenSans-Bold", 36 * t));
    phoneticLabel()->setFont(appFont("OpenSans-Regular", 14 * t));
    meanLabel()->setFont(appFont("OpenSans-Light", 17 * t));
    egLabel()->setFont(appFont("OpenSans-Light", 18 * t));
    // Scaled from the stored reference line, not from what the label holds, so that repeated
    // resizes do not multiply one scale by another.
    if (phoneticLine_) phoneticLabel()->setAttributedText(scaledText(*phoneticLine_, t));
    auto* card = AnchorLayout::of(arc);
    card->remakeConstraints(wordLabel(), [&](ConstraintMaker& make) {
        make.top().equalTo(arc).offset(140 * k);
        // The word is centred and may grow until 32 is left on either side: on a card 375 wide it
        // gets at most 375 - 64 = 311.
        make.left().greaterThanOrEqualTo(arc).offset(32);
        make.right().lessThanOrEqualTo(arc).offset(-32);
        make.centerX().equalTo(arc);
    });
    card->remakeConstraints(speakButton(), [&](ConstraintMaker& make) {
        make.top().equalTo(anchor(wordLabel(), Attribute::bottom)).offset(10 * k);
        make.width().equalTo(32);
        make.height().equalTo(32);
        make.centerX().equalTo(wordLabel());
    });
    card->remakeConstraints(phoneticLabel(), [&](ConstraintMaker& make) {
        make.top().equalTo(anchor(speakButton(), Attribute::bottom)).offset(10 * k);
        make.centerX().equalTo(wordLabel());
    });
    card->remakeConstraints(meanLabel(), [&](ConstraintMaker& make) {
        make.top().equalTo(anchor(phoneticLabel(), Attribute::bottom)).offset(10 * k);
        make.centerX().equalTo(phoneticLabel());
        // fitTexts() counts lines at this same width; the two must change together, or the text
        // would wrap in other places than it was measured for.
        make.width().lessThanOrEqualTo(300 * k);
    });
    card->remakeConstraints(languageLabel(), [&](ConstraintMaker& make) {
        make.centerY().equalTo(menuButton_);
        make.centerX().equalTo(arc);
    });
    card->remakeConstraints(typeLabel(), [&](ConstraintMaker& make) {
        make.centerY().equalTo(menuButton_);
        make.right().equalTo(arc).offset(-16);
        make.width().greaterThanOrEqualTo(42);
    });
    card->remakeConstraints(bottomBanner(), [&](ConstraintMaker& make) {
        make.height().equalTo(50);
        make.left().equalTo(arc);
        make.right().equalTo(arc);
        equalToSafeAreaBottom(this, make.bottom());
    });
    card->remakeConstraints(saveButton(), [&](ConstraintMaker& make) {
        make.centerX().equalTo(arc);
        make.bottom().equalTo(anchor(bottomBanner(), Attribute::top)).offset(-20 * k);
    });
    card->remakeConstraints(egLabel(), [&](ConstraintMaker& make) {
        make.bottom().equalTo(anchor(saveButton(), Attribute::top)).offset(-10 * k);
        make.centerX().equalTo(arc);
        make.width().lessThanOrEqualTo(300 * k);
    });
}

// CardDisplay.

void PlayViewController::showName(const Word* word) {
    wordLabel()->setText(nameText(word));
    // A new text can change the label's size, and the speaker, the phonetic line and the meaning
    // hang below it, so the layout is asked to place them again.
    wordLabel()->updateGeometry();
}

// A word without a part of speech hides the label but leaves its text, so cardState() can report
// an old type together with typeVisible false. The text alone does not tell what is on show.
void PlayViewController::showType(const Word* word) {
    const auto text = partOfSpeechText(word);
    if (!text) {
        typeLabel()->hide();  // the old text stays, unseen
        return;
    }
    typeLabel()->show();
    typeLabel()->setText(labelText(*text));
    typeLabel()->updateGeometry();
}

void PlayViewController::showPhonetic(const Word* word) {
    const auto text = phoneticText(word);
    // Emptied first, so that a word without a phonetic text leaves no old line for layOutCard() to
    // bring back at the next change of scale. Otherwise the line is stored unscaled and the label
    // gets a scaled copy.
    phoneticLine_.reset();
    if (!text)
        phoneticLabel()->setText(QString());
    else
        phoneticLabel()->setAttributedText(
            scaledText(*(phoneticLine_ = phoneticLine(labelText(*text))), cardTextScale(cardScale_)));
    phoneticLabel()->updateGeometry();
}

// Keeps the whole text and leaves the label to fitTexts(), so that a larger window can bring back
// lines a smaller one had cut. No word means an empty example.
void PlayViewController::showExample(const Word* word) {
    example_ = word ? labelText(word->eg()) : QString();
    fitTexts();
}

void PlayViewController::fitTexts() {
    // The meaning and the example share the room between the phonetic line and the save
    // button. The meaning comes first and is kept whole where it fits; the example takes what
    // is left, cut to the lines that fit (with "…"), or is left out.
    QString meaning = meaning_;
    QString example = example_;
    if (loaded_ && (!meaning.isEmpty() || !example.isEmpty())) {
        // Carries out pending layout changes now. Without this, the positions read below could
        // still be those of the previous word.
        if (QLayout* card = sexyArcView()->layout()) card->activate();
        const double gap = 10 * cardScale_;
        const double width = 300 * cardScale_;
        // Takes a gap above the meaning and one below the example off the free height. QRect's
        // bottom() is the last row inside, hence the + 1. With the save button at 500, bottom() at
        // 299 and scale 1, the room is 500 - 10 - (299 + 1 + 10) = 180.
        double room = saveButton()->y() - gap - (phoneticLabel()->geometry().bottom() + 1 + gap);
        const QFontMetricsF meaningLines(meanLabel()->font());
        if (!meaning.isEmpty()) {
            // A room of 180 and a line spacing of 24 make 7.5, so 7 whole lines. The meaning is
            // allowed at least one line even where the room is smaller than that.
            meaning = textInLines(meaning_, meanLabel()->font(), width,
                                  std::max(1, static_cast<int>(std::floor(room / meaningLines.lineSpacing()))));
            // Takes off the lines really used and the gap before the example. A meaning of 3 lines
            // leaves 180 - (72 + 10) = 98.
            room -= lineCount(meaning, meanLabel()->font(), width) * meaningLines.lineSpacing() + gap;
        }
        const QFontMetricsF exampleLines(egLabel()->font());
        // No minimum of one here: the count can be zero or below when the meaning has used up the
        // room. With 98 left and a spacing of 25 the example gets 3 lines.
        example = textInLines(example_, egLabel()->font(), width,
                              static_cast<int>(std::floor(room / exampleLines.lineSpacing())));
    }
    // Setting the same text again would ask for a new layout at each resize, so unchanged labels
    // are left alone.
    if (meanLabel()->text() != meaning) {
        meanLabel()->setText(meaning);
        meanLabel()->updateGeometry();
    }
    if (egLabel()->text() != example) {
        egLabel()->setText(example);
        egLabel()->updateGeometry();
    }
}

void PlayViewController::showMeaning(const std::optional<std::string>& text) {
    meaning_ = labelText(text);
    fitTexts();
}

void PlayViewController::showLanguage(const std::string& title) {
    languageLabel()->setText(QString::fromStdString(title));
    languageLabel()->updateGeometry();
}

CardMask* PlayViewController::maskFor(CardPart part) {
    // The three masks are made together, so testing one pointer answers for all.
    if (!nameMask_) {
        nameMask_ = new CardMask(wordLabel());
        phoneticMask_ = new CardMask(phoneticLabel());
        meaningMask_ = new CardMask(meanLabel());
    }
    switch (part) {
        case CardPart::name:
            return nameMask_;
        case CardPart::phonetic:
            return phoneticMask_;
        case CardPart::meaning:
            return meaningMask_;
    }
    // Reached for a value that is none of the cases above, so that each path returns a mask.
    return nameMask_;
}

void PlayViewController::cover(CardPart part) {
    maskFor(part)->cover();
}
void PlayViewController::uncover(CardPart part) {
    maskFor(part)->uncover();
}

void PlayViewController::pop(TapSource source) {
    // The namespace is spelt out because the plain name would find this method itself. The cast
    // gives both branches of the choice one common type.
    tessary::pop(source == TapSource::wordLabel ? static_cast<QWidget*>(wordLabel()) : speakButton());
}

void PlayViewController::showAddedAlert() {
    tessary::showAddedAlert(this);
}

void PlayViewController::showNotSavedAlert(const std::string& reason) {
    tessary::showNotSavedAlert(this, reason);
}

// Arc reports.

bool PlayViewController::arcViewShouldBeginSwipe() {
    return engine_->arcViewShouldBeginSwipe();
}
void PlayViewController::arcViewDidSwipe(Direction direction) {
    engine_->arcViewDidSwipe(direction);
}
void PlayViewController::arcViewDidFinishBounce() {
    // The engine hears of the finished bounce before a waiting key may start the next swipe.
    engine_->arcViewDidFinishBounce();
    // A key pressed during the bounce turns the card once the bounce has ended, on the next
    // turn of the event loop (the arc finishes its own bounce after this report).
    if (const auto waiting = std::exchange(keyedSwipe_, std::nullopt)) {
        // The exchange has already emptied keyedSwipe_, so one stored key turns the card once.
        QPointer<PlayViewController> self(this);
        QTimer::singleShot(0, this, [self, direction = *waiting] {
            // The shortcut's check was made when the key was pressed; an alert or a coach mark may
            // have opened since, and the card should not turn beneath it.
            if (self && !self->overlayShown()) self->sexyArcView()->performSwipe(direction);
        });
    }
}

void PlayViewController::swipeFromKeyboard(Direction direction) {
    // Without this, a key pressed before the load would make the arc ahead of the load sequence.
    if (!loaded_) return;
    // During the bounce the key waits for its end: the last one pressed, so that a run of
    // presses gives one card more, not one per frame.
    if (sexyArcView()->isBounced()) {
        // Overwrites a key already waiting: Right, Right, Left during one bounce gives a single
        // swipe to the left.
        keyedSwipe_ = direction;
        return;
    }
    sexyArcView()->performSwipe(direction);
}

// The meaning-language picker.

void PlayViewController::handleLanguage() {
    showLanguagePicker();
}

void PlayViewController::showLanguagePicker() {
    // The choice comes back from a sheet, after this method has returned; the guarded pointer
    // makes it do nothing if the screen is gone by then.
    QPointer<PlayViewController> self(this);
    LanguagePicker::show(this, [self](const QString& code) {
        if (self) self->chooseLanguage(code);
    });
}

void PlayViewController::chooseLanguage(const QString& code) {
    // Stored before the post, so that an observer reading the defaults in answer to it finds the
    // new code. The label is not touched here.
    services_.defaults.setString(PrefKey::language, code.toStdString());
    services_.notifications.post(AppKey::didUpdateSetting);
}

// First run.

void PlayViewController::showWelcomeCard() {
    for (QWidget* w : std::initializer_list<QWidget*>{languageLabel(), typeLabel(), meanLabel(), phoneticLabel(),
                                                      speakButton(), saveButton(), egLabel()})
        w->show();
    // Comes after the views are shown, and the instructions come last: their targets, the language
    // label, the save button and the word, should be on show by the time they are pointed out.
    engine_->showWelcomeCard();
    firstRun_->showInstructions();
}

// State.

QJsonObject PlayViewController::cardState() const {
    // Reads the views as they are; one not made yet reports null, as the automation mode wants.
    auto visible = [](const QWidget* w) { return w && w->isVisible(); };
    auto text = [](const QLabel* l) { return l ? QJsonValue(l->text()) : QJsonValue(); };
    QJsonValue phonetic;
    if (phoneticLabel_) {
        // The label may hold an attributed line or a plain text; the plain one is read when there
        // is no attributed line, as after showPhonetic() has cleared it.
        const AttributedText shown = phoneticLabel_->attributedText();
        phonetic = shown.isEmpty() ? phoneticLabel_->text() : shown.text();
    }
    // Text, visibility and cover are reported apart: a covered word still gives its text, so a
    // reader must look at all three to know what can be seen.
    QJsonObject card{
        {"word", text(wordLabel_)},
        {"wordVisible", visible(wordLabel_)},
        {"wordCovered", nameMask_ && nameMask_->isCovered()},
        {"phonetic", phonetic},
        {"phoneticVisible", visible(phoneticLabel_)},
        {"phoneticCovered", phoneticMask_ && phoneticMask_->isCovered()},
        {"meaning", text(meanLabel_)},
        {"meaningVisible", visible(meanLabel_)},
        {"meaningCovered", meaningMask_ && meaningMask_->isCovered()},
        {"type", text(typeLabel_)},
        {"typeVisible", visible(typeLabel_)},
        {"example", text(egLabel_)},
        {"exampleVisible", visible(egLabel_)},
        {"language", text(languageLabel_)},
        {"languageVisible", visible(languageLabel_)},
        {"speakVisible", visible(speakButton_)},
        {"saveVisible", visible(saveButton_)},
        {"cardColor", sexyArcView_ ? QJsonValue(colorName(sexyArcView_->primaryColor())) : QJsonValue()},
        {"surroundColor", sexyArcView_ ? QJsonValue(colorName(sexyArcView_->surroundColor())) : QJsonValue()},
        {"bouncing", sexyArcView_ && sexyArcView_->isBounced()},
    };
    return card;
}

}  // namespace tessary
