#include "tests/core/EngineFixture.h"

#include "core/PreferenceKeys.h"
#include "core/TextHead.h"

namespace tessary::testing {
namespace {

using Log = std::vector<std::string>;

// Builds the expected log line from the welcome word itself, so the tests hold whether or not that
// word carries a recording. An absent recording and an empty one both lead to speech.
std::string welcomePronunciation(const std::string& voice) {
    const Word w = welcomeWord();
    const auto& recording = voice == "US" ? w.sus() : w.suk();
    if (recording && !recording->empty()) return "playRecording(" + std::string(*recording) + ")";
    return "speak(Hello," + voice + ")";
}

TEST_F(EngineTest, LoadReadsTheSettingsAndStartsTheRead) {
    defaults.setString(PrefKey::language, "JP");
    makeEngine();
    engine->load();

    EXPECT_EQ(log, (Log{"showMeaning(<none>)", "showLanguage(🇯🇵 Japanese)"}));
    EXPECT_EQ(database.rootReferences, 1);
    EXPECT_TRUE(database.keptSynced);
    EXPECT_EQ(database.waitingReads(), 1u);
    EXPECT_TRUE(engine->ref());
    EXPECT_FALSE(engine->currentWord());
    EXPECT_FALSE(engine->hasPendingTimer());
}

TEST_F(EngineTest, CatalogueArrivalAppendsInOrderThenShowsTheWelcomeCard) {
    makeEngine();
    database.setValue(R"([{"id":"a","word":"alpha"},{"id":42,"word":"beta"},{"id":"c","word":"gamma"}])");
    engine->load();
    // With no language stored, load() shows nothing; the calls checked below therefore all come
    // from the delivery.
    EXPECT_TRUE(log.empty());
    database.deliver();

    ASSERT_EQ(engine->wordArray().size(), 3u);
    EXPECT_EQ(engine->wordArray()[0].name(), "alpha");
    EXPECT_FALSE(engine->wordArray()[1].id());  // a numeric id is absent, the entry still counts
    EXPECT_EQ(engine->wordArray()[2].name(), "gamma");
    EXPECT_EQ(engine->currentWord(), welcomeWord());
    EXPECT_EQ(log, (Log{"showName(Hello)", "showMeaning(used when meeting or greeting someone)", "showType(Hello)",
                        "showPhonetic(Hello)", "showExample(Hello)", welcomePronunciation("UK")}));
    EXPECT_FALSE(engine->hasPendingTimer());
}

TEST_F(EngineTest, WelcomeCardFollowsLanguageAndVoice) {
    defaults.setString(PrefKey::language, "VN");
    defaults.setString(PrefKey::pronVoice, "US");
    makeEngine();
    engine->load();
    log.clear();
    database.setValue("[]");
    database.deliver();
    // Index 1 is the meaning because showName comes first when nothing is masked.
    EXPECT_EQ(log.at(1), "showMeaning(xin chào)");
    EXPECT_EQ(log.back(), welcomePronunciation("US"));

    defaults.setString(PrefKey::language, "KR");
    center.post(AppKey::didUpdateSetting);
    // A settings refresh ends with showMeaning and then showLanguage, so the meaning is the last
    // call but one.
    EXPECT_EQ(log.at(log.size() - 2), "showMeaning(여보세요)");
}

// A catalogue is taken whole or not at all: one null or one bare string among good entries leaves
// the word array empty. The first-run hook is turned on so that its count can show it was not
// reached.
TEST_F(EngineTest, MalformedCatalogueKeepsTheLoadingLook) {
    useFirstRunHook = true;
    const char* cases[] = {
        R"({"w1":{"word":"alpha"}})",                   // object keyed by identifiers
        R"([{"word":"alpha"},null,{"word":"gamma"}])",  // a null left by a missing index
        R"([{"word":"alpha"},"beta"])",
        R"([[{"word":"alpha"}]])",
        R"("alpha")",
        "null",
        "42",
        "",
        R"([{"word":"alpha"})",  // cut short
        R"([{"word":"alpha"}] trailing)",
        "[{\"word\":\"al\xff\"}]",  // not UTF-8
    };
    for (const char* json : cases) {
        // The old engine goes first, so that neither its state nor its settings observer carries
        // over into the next case.
        engine.reset();
        firstRunCalls = 0;
        log.clear();
        makeEngine();
        database.setValue(std::string(json));
        engine->load();
        database.deliver();
        EXPECT_TRUE(engine->wordArray().empty()) << json;
        EXPECT_FALSE(engine->catalogueArrived()) << json;
        EXPECT_EQ(firstRunCalls, 0) << json;
        EXPECT_TRUE(log.empty()) << json;
    }
}

TEST_F(EngineTest, EmptyCatalogueStillRunsTheFirstRunHook) {
    useFirstRunHook = true;
    makeEngine();
    database.setValue("[]");
    engine->load();
    database.deliver();
    EXPECT_EQ(firstRunCalls, 1);
    EXPECT_TRUE(engine->wordArray().empty());
    EXPECT_TRUE(log.empty());  // the hook, not the engine, shows the welcome card
}

// The read outlives the engine here. Delivery still completes one read, but with the engine gone
// it must reach neither the hook nor the display.
TEST_F(EngineTest, EngineGoneBeforeTheSnapshotGetsNothing) {
    useFirstRunHook = true;
    makeEngine();
    database.setValue(tenWords());
    engine->load();
    // The weak pointer is taken before the reset. It expires only if no one else, such as the
    // callback of the pending read, holds a shared pointer to the engine.
    std::weak_ptr<PlayerEngine> weak = engine;
    engine.reset();
    EXPECT_TRUE(weak.expired()) << "the pending read must not keep the engine alive";
    EXPECT_EQ(database.deliver(), 1);
    EXPECT_EQ(firstRunCalls, 0);
    EXPECT_TRUE(log.empty());
    center.post(AppKey::didUpdateSetting);  // the settings observer ended with the engine
    EXPECT_EQ(center.observerCount(AppKey::didUpdateSetting), 0u);
}

// The catalogue is never delivered in this test: settings must be applied on notification without
// waiting for the words.
TEST_F(EngineTest, SettingsNotificationBeforeTheCatalogueReloadsSettings) {
    makeEngine();
    engine->load();
    defaults.setBool(PrefKey::nameHide, true);
    defaults.setInteger(PrefKey::hideTime, 4);
    defaults.setString(PrefKey::pronVoice, "US");
    center.post(AppKey::didUpdateSetting);
    EXPECT_TRUE(engine->nameDelay());
    EXPECT_EQ(engine->timeDelay(), 4);
    EXPECT_EQ(engine->voiceSource(), "US");
}

TEST_F(EngineTest, FreshInstallFallbacksAndWrongTypesKeepTheFields) {
    makeEngine();
    engine->load();
    EXPECT_FALSE(engine->nameDelay());
    EXPECT_FALSE(engine->pronDelay());
    EXPECT_FALSE(engine->meanDelay());
    EXPECT_EQ(engine->timeDelay(), 0);
    EXPECT_EQ(engine->voiceSource(), "UK");
    EXPECT_EQ(engine->language(), "US");

    // Move two fields off their fallbacks first. Otherwise a field that kept its value could not
    // be told from one reset to false or 0.
    defaults.setBool(PrefKey::meanHide, true);
    defaults.setInteger(PrefKey::hideTime, 8);
    center.post(AppKey::didUpdateSetting);
    log.clear();
    // Each of these has the wrong kind: the field keeps its value and nothing is shown.
    defaults.setString(PrefKey::meanHide, "false");
    defaults.setString(PrefKey::hideTime, "2");
    defaults.setInteger(PrefKey::pronVoice, 1);
    defaults.setBool(PrefKey::language, true);
    center.post(AppKey::didUpdateSetting);
    EXPECT_TRUE(engine->meanDelay());
    EXPECT_EQ(engine->timeDelay(), 8);
    EXPECT_EQ(engine->voiceSource(), "UK");
    EXPECT_EQ(engine->language(), "US");
    EXPECT_TRUE(log.empty());
}

// A settings change redraws only the meaning and the language title of the current card. No
// cover(meaning) is logged although the flag is on, because masking belongs to the swipe.
TEST_F(EngineTest, LanguageChangeRefreshesTheCardWithoutMasking) {
    defaults.setBool(PrefKey::meanHide, true);
    loadWith(tenWords());
    engine->swipe(Direction::right);  // word0, meaning masked
    log.clear();
    defaults.setString(PrefKey::language, "JP");
    center.post(AppKey::didUpdateSetting);
    EXPECT_EQ(log, (Log{"showMeaning(<none>)", "showLanguage(🇯🇵 Japanese)"}));  // word0 has no jp

    engine->swipe(Direction::left);  // back to the welcome card
    log.clear();
    // The stored value is already JP. The notification alone is enough to show the meaning again,
    // now for the welcome card.
    defaults.setString(PrefKey::language, "JP");
    center.post(AppKey::didUpdateSetting);
    EXPECT_EQ(log, (Log{"showMeaning(こんにちは)", "showLanguage(🇯🇵 Japanese)"}));
}

TEST_F(EngineTest, OnlyTheHeadOfAHugeMeaningIsLowerCasedForTheCard) {
    // A damaged or hostile entry: a meaning of a megabyte, with a three-byte character across
    // the point where the card's share of it ends.
    const std::string huge = "ÉTUDE " + std::string(kShownTextBytes - 7, 'X') + "語" + std::string(1 << 20, 'Y');
    loadWith("[{\"id\":\"w\",\"word\":\"w\",\"english_mean\":\"" + huge + "\"}]");
    engine->swipe(Direction::right);
    std::string shown;
    // The log holds the text as showMeaning(text): 12 characters come before it and one bracket
    // after, hence the 13 taken off the length.
    for (const std::string& line : log)
        if (line.starts_with("showMeaning(")) shown = line.substr(12, line.size() - 13);
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(shown.size(), kShownTextBytes);
    // The accented capital must come out in lower case too, so lowering has to work on characters
    // and not just on ASCII bytes.
    EXPECT_TRUE(shown.starts_with("étude xxx")) << shown.substr(0, 20);
    EXPECT_TRUE(shown.ends_with("x")) << "cut before the character that would not fit";
}

// Codes are matched exactly: "cn" in lower case, an empty string and the unlisted "FR" all fall
// back to the English title.
TEST_F(EngineTest, LanguageTitles) {
    makeEngine();
    const std::pair<const char*, const char*> cases[] = {
        {"CN", "🇨🇳 Chinese"}, {"VN", "🇻🇳 Vietnamese"}, {"KR", "🇰🇷 Korean"}, {"JP", "🇯🇵 Japanese"},
        {"US", "🇺🇸 English"}, {"cn", "🇺🇸 English"},    {"", "🇺🇸 English"},  {"FR", "🇺🇸 English"},
    };
    for (auto [code, title] : cases) {
        log.clear();
        defaults.setString(PrefKey::language, code);
        engine->loadSettings();
        EXPECT_EQ(log.back(), std::string("showLanguage(") + title + ")") << code;
    }
}

// The delay is counted from the swipe, but the timer starts when the bounce ends. With a delay of
// 2 and a bounce of 0.4 the engine asks for 1.6, so the reveal lands at 0.4 + 1.6 = 2.0.
TEST_F(EngineTest, RevealComesTimeDelayAfterTheSwipe) {
    defaults.setBool(PrefKey::nameHide, true);
    defaults.setInteger(PrefKey::hideTime, 2);
    loadWith(tenWords());
    picks = {3};
    engine->arcViewDidSwipe(Direction::right);
    EXPECT_EQ(log, (Log{"cover(name)", "showName(word3)", "showMeaning(meaning 3)", "showType(word3)",
                        "showPhonetic(word3)", "showExample(word3)", "speak(word3,UK)"}));
    log.clear();

    clock.advance(0.4);  // the bounce
    engine->arcViewDidFinishBounce();
    ASSERT_EQ(clock.requestedIntervals().size(), 1u);
    EXPECT_NEAR(clock.requestedIntervals()[0], 1.6, 1e-9);
    // Stop just short, at 1.99 on the clock, to prove the reveal is not early; the next 0.01
    // brings it.
    clock.advance(1.59);
    EXPECT_TRUE(log.empty());
    clock.advance(0.01);
    EXPECT_EQ(log, (Log{"uncover(name)"}));
    EXPECT_NEAR(clock.now(), 2.0, 1e-9);
    EXPECT_FALSE(engine->hasPendingTimer());
}

TEST_F(EngineTest, MasksFollowTheFlagsAtSwipeAndAtUnveil) {
    defaults.setBool(PrefKey::nameHide, true);
    defaults.setBool(PrefKey::pronHide, true);
    defaults.setBool(PrefKey::meanHide, true);
    defaults.setInteger(PrefKey::hideTime, 1);
    loadWith(tenWords());
    engine->swipe(Direction::right);
    // The covers come before any text is shown, so a masked field never appears bare. The three
    // are logged in the order name, phonetic, meaning.
    EXPECT_EQ((Log{log.begin(), log.begin() + 3}), (Log{"cover(name)", "cover(phonetic)", "cover(meaning)"}));

    // Flags read when the timer fires, not when the swipe happened.
    defaults.setBool(PrefKey::pronHide, false);
    center.post(AppKey::didUpdateSetting);
    engine->startTimer();
    // Cleared after the timer starts, so that only what the firing does is compared.
    log.clear();
    clock.advance(1);
    EXPECT_EQ(log, (Log{"uncover(name)", "uncover(meaning)"}));

    // All flags off: nothing masked, nothing unmasked.
    for (auto key : {PrefKey::nameHide, PrefKey::pronHide, PrefKey::meanHide}) defaults.setBool(key, false);
    center.post(AppKey::didUpdateSetting);
    log.clear();
    engine->swipe(Direction::right);
    engine->startTimer();
    clock.advance(1);
    // Searching for "cover" also finds "uncover", so this one check rules out both masking and
    // unmasking.
    for (const auto& call : log) EXPECT_EQ(call.find("cover"), std::string::npos) << call;
}

TEST_F(EngineTest, ZeroDelayFiresAtTheNextTurnNotInsideTheCall) {
    defaults.setBool(PrefKey::nameHide, true);  // no HIDE_TIME stored: timeDelay stays 0
    loadWith(tenWords());
    engine->swipe(Direction::right);
    log.clear();
    engine->arcViewDidFinishBounce();
    // The 0.4 is a fixed amount, not time measured on the clock, which has not moved since the
    // swipe: 0 - 0.4 = -0.4. The negative interval is passed on as it is, and the scheduler runs
    // it at its next turn.
    EXPECT_NEAR(clock.requestedIntervals().back(), -0.4, 1e-9);
    EXPECT_TRUE(log.empty());
    clock.advance(0);
    EXPECT_EQ(log, (Log{"uncover(name)"}));
}

TEST_F(EngineTest, SwipeKeepsThePendingRevealUntilTheNextBounceEnds) {
    defaults.setBool(PrefKey::nameHide, true);
    defaults.setInteger(PrefKey::hideTime, 2);
    loadWith(tenWords());
    engine->swipe(Direction::right);
    engine->startTimer();  // fires at 1.6
    clock.advance(1.0);
    log.clear();
    engine->swipe(Direction::right);
    EXPECT_TRUE(engine->hasPendingTimer()) << "a swipe must not cancel the pending reveal";
    clock.advance(0.4);
    engine->startTimer();  // replaces it: the old one (due at 1.6) must not fire
    EXPECT_EQ(clock.pendingCount(), 1u);
    clock.advance(1.5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "uncover(name)"), 0);
    clock.advance(0.1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "uncover(name)"), 1);
}

// The engine must take its timer with it when destroyed: the clock is checked for leftovers at
// once, then run well past the due time to show that nothing fires.
TEST_F(EngineTest, TeardownInvalidatesThePendingTimer) {
    defaults.setBool(PrefKey::nameHide, true);
    defaults.setInteger(PrefKey::hideTime, 2);
    loadWith(tenWords());
    engine->swipe(Direction::right);
    engine->startTimer();
    ASSERT_EQ(clock.pendingCount(), 1u);
    log.clear();
    engine.reset();
    EXPECT_EQ(clock.pendingCount(), 0u);
    clock.advance(10);
    EXPECT_TRUE(log.empty());
}

// The voice picks the recording by exact match: US takes sus, UK takes suk, and another voice such
// as FR goes to speech even when both recordings exist. An empty recording counts as absent.
TEST_F(EngineTest, PronunciationChoosesRecordingOrSpeech) {
    struct Case {
        const char* voice;
        OptionalText suk, sus, name;
        const char* expected;  // nullptr: nothing heard
    };
    const Case cases[] = {
        {"US", "UKREC", "USREC", "w", "playRecording(USREC)"},
        {"UK", "UKREC", "USREC", "w", "playRecording(UKREC)"},
        {"UK", "", "USREC", "w", "speak(w,UK)"},  // no cross-fallback between accents
        {"US", "UKREC", "", "w", "speak(w,US)"},
        {"US", "UKREC", std::nullopt, "w", "speak(w,US)"},
        {"FR", "UKREC", "USREC", "w", "speak(w,FR)"},
        {"UK", std::nullopt, std::nullopt, std::nullopt, "speak(<none>,UK)"},  // the player hears nothing
    };
    for (const auto& c : cases) {
        engine.reset();
        makeEngine();
        defaults.setString(PrefKey::pronVoice, c.voice);
        // The voice is read from the defaults into the engine here; storing it alone would not
        // change what playPronunciation does.
        engine->loadSettings();
        log.clear();
        Word w;
        w.setSuk(c.suk);
        w.setSus(c.sus);
        w.setName(c.name);
        engine->playPronunciation(&w);
        EXPECT_EQ(log, (Log{c.expected})) << c.voice;
    }
    log.clear();
    engine->playPronunciation(nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(EngineTest, NoStoredVoiceMeansUk) {
    loadWith(R"([{"word":"both","uk_voice_b64":"UKREC","us_voice_b64":"USREC"}])");
    engine->swipe(Direction::right);
    EXPECT_EQ(log.back(), "playRecording(UKREC)");
}

// Seven swipes leave seven cards behind, Hello and word1 to word6. The history holds five, oldest
// first, so Hello and word1 fall off the front.
TEST_F(EngineTest, HistoryKeepsTheLastFiveCards) {
    loadWith(tenWords());
    picks = {1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 7; ++i) engine->swipe(Direction::right);
    EXPECT_EQ(currentName(), "word7");
    EXPECT_EQ(names(engine->previousArray()), (std::vector<std::string>{"word2", "word3", "word4", "word5", "word6"}));
}

TEST_F(EngineTest, SwipingBackWalksTheHistoryThenDrawsAtRandom) {
    loadWith(tenWords());
    // The 8 is for the third swipe back. The two before it take cards from the history and use up
    // no pick; if they drew, word8 would come too early.
    picks = {1, 2, 8};
    engine->swipe(Direction::right);  // Hello -> word1
    engine->swipe(Direction::right);  // word1 -> word2; history Hello, word1
    engine->swipe(Direction::left);
    EXPECT_EQ(currentName(), "word1");
    engine->swipe(Direction::left);
    EXPECT_EQ(currentName(), "Hello");
    EXPECT_TRUE(engine->previousArray().empty());
    log.clear();
    engine->swipe(Direction::left);  // history empty: a random word, nothing recorded
    EXPECT_EQ(currentName(), "word8");
    EXPECT_TRUE(engine->previousArray().empty());
    EXPECT_EQ(log.front(), "showName(word8)");
    // The dropped cards are gone: the next word goes to history alone.
    engine->swipe(Direction::right);
    EXPECT_EQ(names(engine->previousArray()), (std::vector<std::string>{"word8"}));
}

// With no words to draw, the two directions differ. A swipe forward blanks the display but keeps
// the current word and records no history; a swipe back with an empty history clears the current
// word as well.
TEST_F(EngineTest, NextWithAnEmptyCatalogueClearsTheCard) {
    defaults.setBool(PrefKey::nameHide, true);
    loadWith("[]");
    engine->swipe(Direction::right);
    EXPECT_EQ(log, (Log{"cover(name)", "showName(<none>)", "showMeaning(<none>)", "showType(<none>)",
                        "showPhonetic(<none>)", "showExample(<none>)"}));
    EXPECT_EQ(currentName(), "Hello");  // unchanged
    EXPECT_TRUE(engine->previousArray().empty());
    log.clear();
    engine->swipe(Direction::left);  // no history, no words: the card empties and so does currentWord
    EXPECT_EQ(currentName(), "<none>");
}

// A swipe before the words arrive must not fail. The bounce still starts the reveal timer, though
// there is no word on the card.
TEST_F(EngineTest, SwipeWhileLoadingShowsAnEmptyCard) {
    makeEngine();
    engine->load();
    log.clear();
    engine->swipe(Direction::right);
    engine->arcViewDidFinishBounce();
    EXPECT_EQ(log.front(), "showName(<none>)");
    EXPECT_TRUE(engine->hasPendingTimer());
}

TEST_F(EngineTest, TapsPopThenReplay) {
    loadWith(tenWords());
    // The pop answers the tap itself, so it comes first and happens even when there is nothing to
    // pronounce, as the second half shows.
    engine->speakTapped(TapSource::wordLabel);
    EXPECT_EQ(log, (Log{"pop(wordLabel)", welcomePronunciation("UK")}));

    engine.reset();
    log.clear();
    makeEngine();
    engine->speakTapped(TapSource::speakButton);  // no current word: pop, nothing heard
    EXPECT_EQ(log, (Log{"pop(speakButton)"}));
}

// The impact comes on each tap, whatever follows. After it the result depends on what is there: a
// word and a store lead to add, no word ends quietly, and no store gives a notSaved message.
TEST_F(EngineTest, SaveGivesFeedbackStoresThenSaysAdded) {
    loadWith(tenWords());
    engine->saveCurrentWord();
    engine->saveCurrentWord();  // already stored: still in the list, still "Added"
    EXPECT_EQ(log, (Log{"impact", "add(Hello)", "alert", "impact", "add(Hello)", "alert"}));
    // The second add did not grow the list, yet the user was told "Added" both times: a word
    // already present counts as a success.
    EXPECT_EQ(store->words.size(), 1u);

    engine.reset();
    log.clear();
    makeEngine();
    engine->saveCurrentWord();  // nothing on the card: nothing stored, nothing claimed
    EXPECT_EQ(log, (Log{"impact"}));

    engine.reset();
    log.clear();
    makeEngine(/*withStore=*/false);
    database.setValue("[]");
    engine->load();
    database.deliver();
    log.clear();
    engine->saveCurrentWord();  // no store: the save says so
    EXPECT_EQ(log, (Log{"impact", "notSaved(The word list is not available.)"}));
}

// Only a busy store is asked again; a failed outcome ends the save at once, with its reason shown
// and logged. Once the scripted answers run out the store accepts the word, so {busy, busy} gives
// three adds, the last at 2 * retry, and then the alert.
TEST_F(EngineTest, AddedOnlyOnceTheStoreHasTheWord) {
    using Kind = SaveOutcome::Kind;
    const SaveOutcome busy = SaveOutcome::notSaved(Kind::busy, "Another program is using the word list.");
    const SaveOutcome full = SaveOutcome::notSaved(Kind::failed, "The disk is full.");
    struct Case {
        const char* what;
        std::vector<SaveOutcome> outcomes;  // the store's answers to successive tries
        double wait;                        // seconds on the clock after the tap
        Log expected;
        std::size_t stored;
        std::vector<std::string> lines;  // the app's log
    };
    const double retry = PlayerEngine::kSaveRetrySeconds;
    const int retries = PlayerEngine::kSaveRetries;
    const Case cases[] = {
        {"stored", {}, 0, {"impact", "add(Hello)", "alert"}, 1, {}},
        {"disk full",
         {full},
         10,
         {"impact", "add(Hello)", "notSaved(The disk is full.)"},
         0,
         {"word \"Hello\" not saved: The disk is full."}},
        {"failed with no reason",
         {SaveOutcome::notSaved(Kind::failed, "")},
         0,
         {"impact", "add(Hello)", "notSaved(The word list could not be written.)"},
         0,
         {"word \"Hello\" not saved: The word list could not be written."}},
        {"locked, then free",
         {busy, busy},
         2 * retry,
         {"impact", "add(Hello)", "add(Hello)", "add(Hello)", "alert"},
         1,
         {}},
        {"locked, then full",
         {busy, full},
         retry,
         {"impact", "add(Hello)", "add(Hello)", "notSaved(The disk is full.)"},
         0,
         {"word \"Hello\" not saved: The disk is full."}},
        {"locked for good",
         std::vector<SaveOutcome>(retries + 1, busy),
         retry * (retries + 5),
         {},
         0,
         {"word \"Hello\" not saved: Another program is using the word list."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine.reset();
        // The store and the logged lines belong to the fixture and outlive each engine, so they
        // are emptied by hand between cases.
        store->words.clear();
        store->scripted.assign(c.outcomes.begin(), c.outcomes.end());
        makeEngine();
        loadWith(tenWords());
        log.clear();
        engine->saveCurrentWord();
        clock.advance(c.wait);
        if (c.expected.empty()) {
            // Only the end matters here: every try was made, then one refusal.
            EXPECT_EQ(std::count(log.begin(), log.end(), "add(Hello)"), retries + 1);
            EXPECT_EQ(log.back(), "notSaved(Another program is using the word list.)");
        } else {
            EXPECT_EQ(log, c.expected);
        }
        EXPECT_EQ(store->words.size(), c.stored);
        EXPECT_EQ(engine->waitingSaves(), 0u);
        EXPECT_EQ(loggedLines, c.lines);
        loggedLines.clear();
    }
}

// A store that syncs after its commits return: "Added" comes once the store says the word is on
// the disk, with no timer asking meanwhile; the saves tapped meanwhile wait their turn, and a
// sync the disk refused is said, never "Added".
TEST_F(EngineTest, AddedIsSaidOnceTheStoreSaysTheWordIsOnTheDisk) {
    using Durability = WordStore::Durability;
    loadWith(tenWords());
    // The store now accepts a word at once but reports it as not yet on the disk. The save stays
    // at the head of the line until that changes.
    store->onDisk = Durability::pending;
    picks = {3};
    engine->saveCurrentWord();
    EXPECT_EQ(log, (Log{"impact", "add(Hello)"}));  // stored, not yet said
    engine->swipe(Direction::right);                // word3
    clock.advance(10);                              // the bounce and the reveal are over
    log.clear();
    const std::size_t timersBefore = clock.requestedIntervals().size();
    engine->saveCurrentWord();
    clock.advance(10);
    EXPECT_EQ(log, (Log{"impact"})) << "word3 waits behind Hello";
    EXPECT_EQ(engine->waitingSaves(), 2u);
    EXPECT_EQ(clock.requestedIntervals().size(), timersBefore) << "nothing asks the store on a timer";
    EXPECT_EQ(clock.pendingCount(), 0u);

    // A settle is only a prompt to look again. The durability is still pending, so Hello keeps its
    // place and word3 is still not offered to the store.
    store->settle();  // a sync is done, but not of everything yet
    EXPECT_EQ(log, (Log{"impact"}));
    store->onDisk = Durability::onDisk;
    store->settle();
    // The settle finishes Hello; word3 is taken up in a later turn of the scheduler, which
    // advancing by 0 lets run.
    clock.advance(0);
    EXPECT_EQ(log, (Log{"impact", "alert", "add(word3)", "alert"}));
    EXPECT_EQ(engine->waitingSaves(), 0u);

    engine.reset();
    store->words.clear();
    makeEngine();
    loadWith(tenWords());
    // Here the add itself succeeds and only the durability says failed, so the refusal comes after
    // the add, with a message about the disk.
    store->onDisk = Durability::failed;
    engine->saveCurrentWord();
    EXPECT_EQ(log, (Log{"impact", "add(Hello)", "notSaved(The disk could not be written.)"}));
    EXPECT_EQ(loggedLines, std::vector<std::string>{"word \"Hello\" not saved: The disk could not be written."});
}

// A word the store writes away from the main thread is asked after when the store says that
// write is over, not on a timer.
TEST_F(EngineTest, AWordWrittenAsideIsAskedAfterWhenTheStoreSettles) {
    loadWith(tenWords());
    // Here add itself answers pending, unlike a stored word that waits for its sync. The engine
    // has to call add a second time after the settle to learn the result, which is why add(Hello)
    // appears twice below.
    store->scripted = {SaveOutcome{SaveOutcome::Kind::pending, {}}};
    const std::size_t timersBefore = clock.requestedIntervals().size();
    engine->saveCurrentWord();
    clock.advance(10);
    EXPECT_EQ(log, (Log{"impact", "add(Hello)"}));
    EXPECT_EQ(clock.requestedIntervals().size(), timersBefore);
    EXPECT_EQ(engine->waitingSaves(), 1u);
    store->settle();
    EXPECT_EQ(log, (Log{"impact", "add(Hello)", "add(Hello)", "alert"}));
    EXPECT_EQ(engine->waitingSaves(), 0u);
}

TEST_F(EngineTest, SavesHeldUpByALockWaitTheirTurnInOrder) {
    using Kind = SaveOutcome::Kind;
    const SaveOutcome busy = SaveOutcome::notSaved(Kind::busy, "Another program is using the word list.");
    loadWith(tenWords());
    // One busy answer is scripted. If the second save went to the store at once it would find it
    // free and word3 would be stored ahead of Hello.
    store->scripted = {busy};
    picks = {3};
    engine->saveCurrentWord();        // the welcome card: the store is locked
    engine->swipe(Direction::right);  // word3
    log.clear();
    engine->saveCurrentWord();  // waits behind the first, without touching the store
    EXPECT_EQ(log, (Log{"impact"}));
    EXPECT_EQ(engine->waitingSaves(), 2u);

    clock.advance(PlayerEngine::kSaveRetrySeconds);  // the lock is gone: one save per turn
    EXPECT_EQ(log, (Log{"impact", "add(Hello)", "alert"}));
    // The second save needs no further retry delay: once the head of the line is done, the next
    // one runs at the following turn.
    clock.advance(0);
    EXPECT_EQ(log, (Log{"impact", "add(Hello)", "alert", "add(word3)", "alert"}));
    EXPECT_EQ(engine->waitingSaves(), 0u);
    ASSERT_EQ(store->words.size(), 2u);
    EXPECT_EQ(store->words[0].name(), "Hello");
    EXPECT_EQ(store->words[1].name(), "word3");

    // A lock that outlasts the retries refuses every waiting save: one alert, a line each.
    store->scripted.assign(PlayerEngine::kSaveRetries + 1, busy);
    picks = {4, 5};
    engine->swipe(Direction::right);
    engine->saveCurrentWord();
    engine->swipe(Direction::right);
    engine->saveCurrentWord();
    log.clear();
    clock.advance(PlayerEngine::kSaveRetrySeconds * (PlayerEngine::kSaveRetries + 1));
    // The refusal is shown once for the whole line of saves, while the app's log still names each
    // lost word.
    EXPECT_EQ(std::count(log.begin(), log.end(), "notSaved(Another program is using the word list.)"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "alert"), 0);
    EXPECT_EQ(loggedLines, (std::vector<std::string>{
                               "word \"word4\" not saved: Another program is using the word list.",
                               "word \"word5\" not saved: Another program is using the word list.",
                           }));
    EXPECT_EQ(engine->waitingSaves(), 0u);
    EXPECT_EQ(store->words.size(), 2u);
}

TEST_F(EngineTest, RecordingsLeftInTheCatalogueArePlayedAndHandedToTheStoreUncopied) {
    loadWith(R"([{"id":"a","word":"both","uk_voice_b64":"UKREC","us_voice_b64":"USREC"}])");
    engine->swipe(Direction::right);
    EXPECT_EQ(log.back(), "playRecording(UKREC)");
    defaults.setString(PrefKey::pronVoice, "US");
    engine->loadSettings();
    engine->speakTapped(TapSource::speakButton);
    EXPECT_EQ(log.back(), "playRecording(USREC)");

    engine->saveCurrentWord();
    ASSERT_EQ(store->words.size(), 1u);
    // The word goes to the store with its catalogue's block: the store copies the texts as it
    // writes them (away from the window for a large word), not the tap.
    EXPECT_EQ(store->words[0].suk(), "UKREC");
    EXPECT_EQ(store->words[0].sus(), "USREC");
    // Compares where the text lies in memory, not what it says: an equal copy would fail here,
    // since the stored word must point into the catalogue's own block.
    for (const Word::Field field : {Word::Field::suk, Word::Field::sus})
        EXPECT_TRUE(store->words[0].textLiesIn(field, *engine->wordArray().at(0).text(field)));
}

// Built without the fixture so that no scripted picks stand in for the engine's own random source.
TEST(EngineRandom, DefaultSourceIsUniform) {
    CallLog log;
    RecordingCardDisplay display{log};
    InMemoryUserDefaults defaults;
    NotificationCenter center;
    VirtualClock clock;
    FakeCloudDatabase database(R"([{"id":"0"},{"id":"1"},{"id":"2"},{"id":"3"},{"id":"4"}])");
    // Declared last, so the engine is destroyed before the log, clock and database it was built
    // on.
    auto engine = PlayerEngine::create(
        {.display = display, .defaults = defaults, .notifications = center, .scheduler = clock, .database = database});
    engine->load();
    database.deliver();
    std::map<std::string, int> counts;
    const int draws = 50000;
    for (int i = 0; i < draws; ++i) ++counts[std::string(*engine->randomWord()->id())];
    // The loop below visits only the identifiers that were drawn, so this check is what catches a
    // word that never comes up.
    ASSERT_EQ(counts.size(), 5u);
    // Expected 10000 each, standard deviation about 90: 600 off is far outside chance.
    for (const auto& [id, n] : counts) EXPECT_NEAR(n, draws / 5, 600) << id;
}

}  // namespace
}  // namespace tessary::testing
