#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/AdBanner.h"
#include "platform/ui/BannerEventsLogger.h"
#include "core/CardDisplay.h"
#include "core/CloudDatabase.h"
#include "Utilities/Extentions/AttributedText.h"
#include "core/DisposeBag.h"
#include "Controllers/Play/FirstRun.h"
#include "core/ImpactFeedback.h"
#include "core/NotificationCenter.h"
#include "core/PlayerEngine.h"
#include "core/Scheduler.h"
#include "core/SexyArcViewDelegate.h"
#include "core/UserDefaults.h"
#include "core/WordStore.h"

class QLabel;

namespace tessary {

class AttributedLabel;
class CardMask;
class FitLabel;
class PaddingLabel;
class SexyArcView;
class TextLabel;

// The player screen: one full-window arc control carrying the card's labels and buttons. It
// owns the player engine, shows what the engine asks through CardDisplay, forwards the arc's
// reports, and opens the language picker and the first-run sequence.
class PlayViewController final : public QWidget, public CardDisplay, public SexyArcViewDelegate {
    Q_OBJECT
public:
    struct Services {
        UserDefaults& defaults;
        NotificationCenter& notifications;
        Scheduler& scheduler;
        CloudDatabase& database;
        std::shared_ptr<WordStore> store = nullptr;  // null when the store could not be opened
        std::function<std::unique_ptr<AudioPlayable>()> makeAudioPlayer = {};
        std::function<void()> prepareAudioSession = {};
        std::function<std::unique_ptr<ImpactFeedback>()> makeFeedback = {};
        std::function<void()> toggleMenu = {};  // the side menu; nothing when there is none
        std::function<std::size_t(std::size_t)> randomIndex = {};
        QString adUnitID = {};
    };

    explicit PlayViewController(Services services, QWidget* parent = nullptr);
    ~PlayViewController() override;

    // The load sequence; runs once, when the screen is first shown (or when called).
    void loadViewIfNeeded();
    bool isViewLoaded() const { return loaded_; }
    PlayerEngine& engine() { return *engine_; }
    const PlayerEngine& engine() const { return *engine_; }
    // The catalogue has arrived and what follows it is up: the first-run sheet or the card.
    bool catalogueShown() const;

    // CardDisplay
    void showName(const Word* word) override;
    void showType(const Word* word) override;
    void showPhonetic(const Word* word) override;
    void showExample(const Word* word) override;
    void showMeaning(const std::optional<std::string>& text) override;
    void showLanguage(const std::string& title) override;
    void cover(CardPart part) override;
    void uncover(CardPart part) override;
    void pop(TapSource source) override;
    void showAddedAlert() override;
    void showNotSavedAlert(const std::string& reason) override;

    // The arc's reports, passed to the engine.
    bool arcViewShouldBeginSwipe() override;
    void arcViewDidSwipe(Direction direction) override;
    void arcViewDidFinishBounce() override;

    // Meaning-language picker.
    void handleLanguage();
    void showLanguagePicker();
    void chooseLanguage(const QString& code);

    // First run: shows every card element, the welcome word, then the coach marks once.
    void showWelcomeCard();

    // Keyboard: the arc's swipes and the speak tap.
    void swipeFromKeyboard(Direction direction);

    // The card as the user sees it, for the automation mode.
    QJsonObject cardState() const;

    // Views, created on first use and kept for the life of the screen.
    SexyArcView* sexyArcView();
    FitLabel* wordLabel();
    QPushButton* speakButton();
    AttributedLabel* phoneticLabel();
    TextLabel* meanLabel();
    TextLabel* languageLabel();
    PaddingLabel* typeLabel();
    QWidget* bottomBanner();
    QPushButton* saveButton();
    TextLabel* egLabel();
    QWidget* menuButton() const { return menuButton_; }
    AdBannerView* banner() const { return banner_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildBanner();
    void bindTaps();
    void buildCardViews();
    void layoutCardViews();
    // The card's fonts, gaps and widths at the scale of the window (see CardScale.h).
    void layOutCard();
    void fitTexts();
    CardMask* maskFor(CardPart part);
    bool overlayShown() const;

    Services services_;
    BannerEventsLogger bannerEvents_;  // the banner's reports are printed, nothing else
    std::unique_ptr<FirstRun> firstRun_;
    std::shared_ptr<PlayerEngine> engine_;
    bool loaded_ = false;
    double cardScale_ = 1.0;
    QString meaning_;  // the card's whole meaning and example; the labels may show them cut to fit
    QString example_;
    std::optional<AttributedText> phoneticLine_;  // the phonetic line shown, at the reference scale
    std::optional<Direction> keyedSwipe_;         // a key pressed during the bounce, waiting for its end

    SexyArcView* sexyArcView_ = nullptr;
    FitLabel* wordLabel_ = nullptr;
    QPushButton* speakButton_ = nullptr;
    AttributedLabel* phoneticLabel_ = nullptr;
    TextLabel* meanLabel_ = nullptr;
    TextLabel* languageLabel_ = nullptr;
    PaddingLabel* typeLabel_ = nullptr;
    QWidget* bottomBanner_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    TextLabel* egLabel_ = nullptr;
    QWidget* menuButton_ = nullptr;
    AdBannerView* banner_ = nullptr;
    CardMask* nameMask_ = nullptr;
    CardMask* phoneticMask_ = nullptr;
    CardMask* meaningMask_ = nullptr;
    std::vector<QWidget*> tabStops_;  // in reading order; children of this screen
    DisposeBag disposeBag_;
};

}  // namespace tessary
