#include "core/PlayerEngine.h"

#include <random>
#include <utility>

#include "core/CatalogueParser.h"
#include "core/Languages.h"
#include "core/PreferenceKeys.h"
#include "core/Pronunciation.h"
#include "core/TextCase.h"
#include "core/TextHead.h"
#include "core/WelcomeWord.h"

namespace tessary {

namespace {

class SilentAudio final : public AudioPlayable {
public:
    void playRecording(const RecordingText&) override {}
    void speak(const std::optional<std::string>&, const std::optional<std::string>&) override {}
};

std::function<std::size_t(std::size_t)> defaultRandomIndex() {
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [engine](std::size_t n) {
        std::uniform_int_distribution<std::size_t> pick(0, n - 1);
        return pick(*engine);
    };
}

}  // namespace

std::shared_ptr<PlayerEngine> PlayerEngine::create(Environment environment) {
    return std::shared_ptr<PlayerEngine>(new PlayerEngine(std::move(environment)));
}

PlayerEngine::PlayerEngine(Environment environment) : env_(std::move(environment)) {
    if (!env_.randomIndex) env_.randomIndex = defaultRandomIndex();
    if (!env_.feedbackGenerator) env_.feedbackGenerator = std::make_unique<NoImpactFeedback>();
    saves_ = std::make_unique<SaveQueue>(
        env_.store, env_.scheduler,
        SaveQueue::Outlets{
            .stored = [this] { env_.display.showAddedAlert(); },
            .notSaved = [this](const std::string& reason) { env_.display.showNotSavedAlert(reason); },
            .log = env_.log,
        });
}

PlayerEngine::~PlayerEngine() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

AudioPlayable& PlayerEngine::audioPlayer() {
    if (!audioPlayer_) {
        if (env_.makeAudioPlayer) audioPlayer_ = env_.makeAudioPlayer();
        if (!audioPlayer_) audioPlayer_ = std::make_unique<SilentAudio>();
    }
    return *audioPlayer_;
}

void PlayerEngine::load() {
    loadSettings();
    loadCatalogue();
}

void PlayerEngine::loadSettings() {
    const UserDefaults& d = env_.defaults;
    if (auto v = d.boolValue(PrefKey::nameHide)) nameDelay_ = *v;
    if (auto v = d.boolValue(PrefKey::pronHide)) pronDelay_ = *v;
    if (auto v = d.boolValue(PrefKey::meanHide)) meanDelay_ = *v;
    if (auto v = d.integerValue(PrefKey::hideTime)) timeDelay_ = *v;
    if (auto v = d.stringValue(PrefKey::pronVoice)) voiceSource_ = *v;
    if (auto v = d.stringValue(PrefKey::language)) {
        language_ = *v;
        refreshMeaning(currentWord_ ? &*currentWord_ : nullptr);
        refreshLanguageLabel();
    }
}

void PlayerEngine::loadCatalogue() {
    ref_ = env_.database.rootReference();
    if (ref_) {
        ref_->keepSynced(true);
        // The callback must not keep the engine alive: a player that is gone gets nothing.
        std::weak_ptr<PlayerEngine> weak = weak_from_this();
        // The words arrive converted: nothing here walks the catalogue.
        ref_->observeSingleEvent([weak](DataSnapshot snapshot) {
            auto words = snapshot.takeWords();
            if (!words) return;  // wrong shape: keep the loading look
            if (auto self = weak.lock()) self->receiveCatalogue(std::move(*words));
        });
    }
    std::weak_ptr<PlayerEngine> weak = weak_from_this();
    disposeBag_.add(env_.notifications.addObserver(AppKey::didUpdateSetting, [weak] {
        if (auto self = weak.lock()) self->loadSettings();
    }));
}

void PlayerEngine::receiveCatalogue(std::vector<Word> words) {
    if (wordArray_.empty()) {
        wordArray_ = std::move(words);
    } else {
        wordArray_.insert(wordArray_.end(), std::make_move_iterator(words.begin()),
                          std::make_move_iterator(words.end()));
    }
    catalogueArrived_ = true;
    if (env_.firstRun) {
        env_.firstRun();
    } else {
        showWelcomeCard();
    }
}

std::optional<Word> PlayerEngine::randomWord() {
    if (wordArray_.empty()) return std::nullopt;
    std::size_t index = env_.randomIndex(wordArray_.size());
    if (index >= wordArray_.size()) index %= wordArray_.size();  // a faulty source must not overrun
    return wordArray_[index];
}

void PlayerEngine::showCard(const Word* word) {
    env_.display.showName(word);
    refreshMeaning(word);
    env_.display.showType(word);
    env_.display.showPhonetic(word);
    env_.display.showExample(word);
    playPronunciation(word);
}

void PlayerEngine::showWelcomeCard() {
    currentWord_ = welcomeWord();
    showCard(&*currentWord_);
}

void PlayerEngine::playPronunciation(const Word* word) {
    if (word) pronounce(audioPlayer(), *word, voiceSource_);
}

void PlayerEngine::refreshMeaning(const Word* word) {
    std::optional<std::string> text;
    if (word) {
        // Only as much as the card can show is lower-cased: a hostile meaning may be megabytes.
        if (const TextView meaning = word->meaning(language_)) text = lowercased(utf8Head(*meaning, kShownTextBytes));
    }
    env_.display.showMeaning(text);
}

void PlayerEngine::refreshLanguageLabel() {
    env_.display.showLanguage(std::string(languageTitle(language_)));
}

void PlayerEngine::forEachMaskedPart(const std::function<void(CardPart)>& action) const {
    if (nameDelay_) action(CardPart::name);
    if (pronDelay_) action(CardPart::phonetic);
    if (meanDelay_) action(CardPart::meaning);
}

void PlayerEngine::swipe(Direction direction) {
    forEachMaskedPart([this](CardPart part) { env_.display.cover(part); });

    if (direction == Direction::right) {
        if (wordArray_.empty()) {
            showCard(nullptr);  // currentWord keeps its value
            return;
        }
        if (previousArray_.size() >= kHistoryLimit) previousArray_.pop_front();
        if (currentWord_) previousArray_.push_back(std::move(*currentWord_));
        currentWord_ = randomWord();
    } else if (!previousArray_.empty()) {
        // The card on screen is dropped, not put back anywhere.
        currentWord_ = std::move(previousArray_.back());
        previousArray_.pop_back();
    } else {
        currentWord_ = randomWord();
    }
    showCard(currentWord_ ? &*currentWord_ : nullptr);
}

void PlayerEngine::startTimer() {
    if (timer_) timer_->invalidate();
    // The bounce that ends just before this call took 0.4 s, so the reveal comes timeDelay
    // seconds after the swipe; zero or less fires at the next turn of the loop.
    const double interval = static_cast<double>(timeDelay_) - kBounceSeconds;
    std::weak_ptr<PlayerEngine> weak = weak_from_this();
    timer_ = env_.scheduler.scheduleOnce(interval, [weak] {
        if (auto self = weak.lock()) self->unveil();
    });
}

void PlayerEngine::unveil() {
    forEachMaskedPart([this](CardPart part) { env_.display.uncover(part); });
}

void PlayerEngine::saveCurrentWord() {
    env_.feedbackGenerator->impactOccurred();
    // With no word on the card there is nothing to store, and so nothing to announce.
    if (!currentWord_) return;
    // "Added" once the word is in the store and on the disk; "Not saved" with the reason.
    saves_->save(*currentWord_);
}

void PlayerEngine::speakTapped(TapSource source) {
    env_.display.pop(source);
    playPronunciation(currentWord_ ? &*currentWord_ : nullptr);
}

}  // namespace tessary
