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
    // Saves keep their order: while earlier ones wait for the store, a new one waits behind them.
    // The word keeps its block (a catalogue's, say) until it is stored: the store copies its
    // texts as it writes them, away from the window for a large word.
    waitingSaves_.push_back({*currentWord_, 0});
    if (waitingSaves_.size() == 1) saveNext();
}

// Tries the oldest waiting save. "Added" is shown only once the word is in the store and on the
// disk; a save that cannot be stored says so. One write per turn of the loop, so the saves held
// up by another program's lock never keep the window waiting for more than one of them.
void PlayerEngine::saveNext() {
    if (waitingSaves_.empty()) return;
    PendingSave& save = waitingSaves_.front();
    const SaveOutcome outcome =
        env_.store ? env_.store->add(save.word)
                   : SaveOutcome::notSaved(SaveOutcome::Kind::failed, "The word list is not available.");
    if (outcome.kind == SaveOutcome::Kind::pending) {  // written elsewhere: asked again soon
        scheduleSaveNext(kDiskCheckSeconds);
        return;
    }
    const bool busy = outcome.kind == SaveOutcome::Kind::busy;
    if (busy && save.retries < kSaveRetries) {
        ++save.retries;
        scheduleSaveNext(kSaveRetrySeconds);
        return;
    }
    if (outcome.saved()) return confirmStored();
    // Locked for too long: the saves behind this one would wait just as long, so all of them
    // are refused now, with one line each in the log and one alert on screen.
    std::deque<PendingSave> refused;
    if (busy) {
        refused = std::exchange(waitingSaves_, {});
    } else {
        refused.push_back(std::move(waitingSaves_.front()));
        waitingSaves_.pop_front();
    }
    refuseSaves(std::move(refused), outcome.reason);
}

void PlayerEngine::confirmStored() {
    if (waitingSaves_.empty()) return;
    const auto durability = env_.store ? env_.store->durability() : WordStore::Durability::onDisk;
    if (durability == WordStore::Durability::pending) {
        // The store syncs on a thread of its own; the window goes on meanwhile.
        std::weak_ptr<PlayerEngine> weak = weak_from_this();
        saveRetry_ = env_.scheduler.scheduleOnce(kDiskCheckSeconds, [weak] {
            if (auto self = weak.lock()) self->confirmStored();
        });
        return;
    }
    std::deque<PendingSave> done;
    done.push_back(std::move(waitingSaves_.front()));
    waitingSaves_.pop_front();
    if (durability == WordStore::Durability::failed)
        return refuseSaves(std::move(done), "The disk could not be written.");
    env_.display.showAddedAlert();
    if (!waitingSaves_.empty()) scheduleSaveNext(0);
}

void PlayerEngine::refuseSaves(std::deque<PendingSave> refused, const std::string& reason) {
    const std::string said = reason.empty() ? "The word list could not be written." : reason;
    if (env_.log)
        for (const auto& r : refused)
            env_.log("word \"" + std::string(r.word.name().value_or("")) + "\" not saved: " + said);
    env_.display.showNotSavedAlert(said);
    if (!waitingSaves_.empty()) scheduleSaveNext(0);
}

void PlayerEngine::scheduleSaveNext(double seconds) {
    std::weak_ptr<PlayerEngine> weak = weak_from_this();
    saveRetry_ = env_.scheduler.scheduleOnce(seconds, [weak] {
        if (auto self = weak.lock()) self->saveNext();
    });
}

void PlayerEngine::speakTapped(TapSource source) {
    env_.display.pop(source);
    playPronunciation(currentWord_ ? &*currentWord_ : nullptr);
}

}  // namespace tessary
