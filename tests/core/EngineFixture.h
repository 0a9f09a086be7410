/*
 * Sets up PlayerEngine tests with recorders, in-memory stores, a clock moved by hand and a
 * database that answers when told to. A test stores preferences and picks, calls makeEngine() or
 * loadWith(), acts on the engine and compares the log. Display, audio, feedback and word store
 * write to the same log, so its order shows the order of effects across them.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/FakeCloudDatabase.h"
#include "tests/support/MemoryWordStore.h"
#include "core/NotificationCenter.h"
#include "core/PlayerEngine.h"
#include "tests/support/RecordingOutlets.h"
#include "core/UserDefaults.h"
#include "tests/support/VirtualClock.h"
#include "core/WelcomeWord.h"

namespace tessary::testing {

// The meanings are derived from the name, so a word named "cat" means "Meaning Of cat". No
// recordings are set.
inline Word makeWord(const std::string& id, const std::string& name) {
    Word w;
    w.setId(id);
    w.setName(name);
    w.setEn("Meaning Of " + name);
    w.setJp("意味 " + name);
    w.setType("(n)");
    return w;
}

// An engine wired to recorders, in-memory preferences, a virtual clock and a fake database.
// Random picks come from `picks` (front first) while it has any, else index 0.
class EngineTest : public ::testing::Test {
protected:
    // Declared first because the display and the store below are built from it, and members are
    // initialised in the order of their declaration.
    CallLog log;
    RecordingCardDisplay display{log};
    InMemoryUserDefaults defaults;
    NotificationCenter center;
    VirtualClock clock;
    FakeCloudDatabase database;
    std::deque<std::size_t> picks;
    std::shared_ptr<MemoryWordStore> store = std::make_shared<MemoryWordStore>(log);
    std::shared_ptr<PlayerEngine> engine;
    std::vector<std::string> loggedLines;  // the engine's log
    int firstRunCalls = 0;
    bool useFirstRunHook = false;

    void makeEngine(bool withStore = true) {
        PlayerEngine::Environment env{
            .display = display,
            .defaults = defaults,
            .notifications = center,
            .scheduler = clock,
            .database = database,
            .store = withStore ? store : nullptr,
        };
        env.feedbackGenerator = std::make_unique<RecordingFeedback>(log);
        env.makeAudioPlayer = [this] { return std::make_unique<RecordingAudio>(log); };
        // The bound passed in is ignored, so a pick must itself be a valid index into the
        // delivered catalogue. Each draw uses up one pick.
        env.randomIndex = [this](std::size_t) {
            if (picks.empty()) return std::size_t{0};
            auto i = picks.front();
            picks.pop_front();
            return i;
        };
        env.log = [this](const std::string& line) { loggedLines.push_back(line); };
        // The flag is looked at here alone, so a test has to set it before the engine is made.
        if (useFirstRunHook) env.firstRun = [this] { ++firstRunCalls; };
        engine = PlayerEngine::create(std::move(env));
    }

    // Loads the engine and delivers a catalogue of the given JSON text; clears the log.
    void loadWith(const std::string& json) {
        database.setValue(json);
        // An engine the test has made already is kept, so one made with special options goes
        // through the same loading.
        if (!engine) makeEngine();
        engine->load();
        database.deliver();
        // Clearing comes after the delivery, which drops the welcome card's entries: what a test
        // then finds in the log comes from its own actions.
        log.clear();
    }

    // Ten words "w0".."w9" named "word0".."word9".
    static std::string tenWords() {
        std::string json = "[";
        for (int i = 0; i < 10; ++i) {
            // The comma goes before each entry but the first, as the catalogue reader refuses one
            // after the last.
            if (i) json += ",";
            const auto n = std::to_string(i);
            json += "{\"id\":\"w" + n + "\",\"word\":\"word" + n + "\",\"english_mean\":\"Meaning " + n +
                    "\",\"type\":\"(n)\"}";
        }
        return json + "]";
    }

    std::vector<std::string> names(const std::deque<Word>& words) const {
        std::vector<std::string> out;
        for (const auto& w : words) out.push_back(std::string(w.name().value_or("<no name>")));
        return out;
    }
    std::string currentName() const {
        // A word without a name and no word at all give different texts, so that a test can tell
        // them apart.
        return engine->currentWord() ? std::string(engine->currentWord()->name().value_or("<no name>")) : "<none>";
    }
};

}  // namespace tessary::testing
