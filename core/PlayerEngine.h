#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AudioPlayable.h"
#include "core/CardDisplay.h"
#include "core/CloudDatabase.h"
#include "core/DisposeBag.h"
#include "core/ImpactFeedback.h"
#include "core/NotificationCenter.h"
#include "core/SaveQueue.h"
#include "core/Scheduler.h"
#include "core/SexyArcViewDelegate.h"
#include "core/UserDefaults.h"
#include "core/Word.h"
#include "core/WordStore.h"

namespace tessary {

// The player's logic: the catalogue, the word of each card, the mask-and-reveal cycle, the
// pronunciation, the five-card history and saving. It has no views; it acts through its outlets
// and is driven by the arc's reports, taps, the settings notification and one timer.
class PlayerEngine final : public SexyArcViewDelegate, public std::enable_shared_from_this<PlayerEngine> {
public:
    static constexpr std::size_t kHistoryLimit = 5;
    static constexpr double kBounceSeconds = 0.4;
    // A save that finds the store locked by another program is tried again this often, this
    // many times (about five seconds), on the main loop: the window never waits for the lock.
    // Saves are stored in the order of the taps, one per turn of the loop.
    static constexpr double kSaveRetrySeconds = SaveQueue::kRetrySeconds;
    static constexpr int kSaveRetries = SaveQueue::kRetries;

    struct Environment {
        CardDisplay& display;  // outlives the engine (the screen owns both)
        UserDefaults& defaults;
        NotificationCenter& notifications;
        Scheduler& scheduler;
        CloudDatabase& database;
        std::shared_ptr<WordStore> store = nullptr;  // null when the store could not be opened
        std::unique_ptr<ImpactFeedback> feedbackGenerator = std::make_unique<NoImpactFeedback>();
        // Makes the pronunciation player the first time one is needed.
        std::function<std::unique_ptr<AudioPlayable>()> makeAudioPlayer = {};
        // A uniform index in [0, n); the default draws from a seeded Mersenne Twister.
        std::function<std::size_t(std::size_t n)> randomIndex = {};
        // Runs when the catalogue has arrived (the first-run sequence); when empty the engine
        // shows the welcome card itself.
        std::function<void()> firstRun = {};
        // One line for the app's log (a save that failed); nothing when empty.
        std::function<void(const std::string&)> log = {};
    };

    static std::shared_ptr<PlayerEngine> create(Environment environment);
    ~PlayerEngine() override;
    PlayerEngine(const PlayerEngine&) = delete;
    PlayerEngine& operator=(const PlayerEngine&) = delete;

    // The engine's part of the screen's load, for a caller without views: settings, then the
    // catalogue read. The screen runs the two itself, between its own steps.
    void load();
    void loadSettings();
    void loadCatalogue();

    std::optional<Word> randomWord();
    void showCard(const Word* word);
    void playPronunciation(const Word* word);
    void refreshMeaning(const Word* word);
    void refreshLanguageLabel();
    void showWelcomeCard();  // makes the welcome word current and shows it, masking nothing

    void swipe(Direction direction);
    void startTimer();
    void unveil();
    void saveCurrentWord();
    void speakTapped(TapSource source);

    // Arc reports.
    bool arcViewShouldBeginSwipe() override { return true; }
    void arcViewDidSwipe(Direction direction) override { swipe(direction); }
    void arcViewDidFinishBounce() override { startTimer(); }

    // State, by the screen's field names.
    const std::vector<Word>& wordArray() const { return wordArray_; }
    const std::deque<Word>& previousArray() const { return previousArray_; }
    const std::optional<Word>& currentWord() const { return currentWord_; }
    bool nameDelay() const { return nameDelay_; }
    bool pronDelay() const { return pronDelay_; }
    bool meanDelay() const { return meanDelay_; }
    std::int64_t timeDelay() const { return timeDelay_; }
    const std::string& voiceSource() const { return voiceSource_; }
    const std::string& language() const { return language_; }
    bool hasPendingTimer() const { return timer_ && timer_->isValid(); }
    // Saves not yet stored or refused: the store is locked by another program, or their turn
    // has not come.
    std::size_t waitingSaves() const { return saves_->waiting(); }
    bool catalogueArrived() const { return catalogueArrived_; }
    const std::shared_ptr<WordStore>& store() const { return env_.store; }
    const std::shared_ptr<DatabaseReference>& ref() const { return ref_; }
    AudioPlayable& audioPlayer();

private:
    explicit PlayerEngine(Environment environment);
    void receiveCatalogue(std::vector<Word> words);
    void forEachMaskedPart(const std::function<void(CardPart)>& action) const;

    Environment env_;
    std::vector<Word> wordArray_;
    std::deque<Word> previousArray_;
    std::optional<Word> currentWord_;
    bool nameDelay_ = false;
    bool pronDelay_ = false;
    bool meanDelay_ = false;
    std::int64_t timeDelay_ = 0;
    std::unique_ptr<OneShotTimer> timer_;
    std::string voiceSource_ = "UK";
    std::string language_ = "US";
    std::shared_ptr<DatabaseReference> ref_;
    std::unique_ptr<AudioPlayable> audioPlayer_;
    bool catalogueArrived_ = false;
    std::unique_ptr<SaveQueue> saves_;
    DisposeBag disposeBag_;
};

}  // namespace tessary
