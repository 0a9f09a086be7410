#include "tests/remember/RememberFixture.h"

namespace tessary::testing {
namespace {

// A store whose reports the test sends by hand, for reports the real store does not make.
class ScriptedStore final : public WordStore, public WordList {
public:
    SaveOutcome add(const Word& word) override {
        words.push_back(word);
        return {};
    }
    const WordList& all() override { return *this; }
    void remove(const Word& word) override { removed.push_back(word); }
    void removeAll() override { ++removeAlls; }
    ObservationToken observe(std::function<void(const StoreChange&)> h) override {
        handler = std::move(h);
        return ObservationToken([this] { handler = nullptr; });
    }
    std::size_t count() const override { return words.size(); }
    Word at(std::size_t i) const override { return words.at(i); }

    void report(StoreChange change) {
        if (handler) handler(change);
    }

    std::vector<Word> words;
    std::vector<Word> removed;
    int removeAlls = 0;
    std::function<void(const StoreChange&)> handler;
};

StoreChange update(std::vector<std::size_t> deletions, std::vector<std::size_t> insertions) {
    StoreChange c;
    c.kind = StoreChange::Kind::update;
    c.deletions = std::move(deletions);
    c.insertions = std::move(insertions);
    return c;
}

class RememberReportsTest : public RememberFixture {
protected:
    void SetUp() override {
        RememberFixture::SetUp();
        for (int i = 0; i < 3; ++i) scripted->words.push_back(makeWord(std::to_string(i), "w" + std::to_string(i)));
        opener = [this] { return scripted; };
        make();
        scripted->report({});  // initial
    }
    std::shared_ptr<ScriptedStore> scripted = std::make_shared<ScriptedStore>();
};

TEST_F(RememberReportsTest, AnObservationErrorIsLoggedAndTheRowsStay) {
    ASSERT_EQ(names(), (QStringList{"w0", "w1", "w2"}));
    StoreChange error;
    error.kind = StoreChange::Kind::error;
    error.error = "disk I/O error";
    scripted->report(error);
    EXPECT_EQ(Console::drain(), QStringList{"failed to fetch remembered words from disk I/O error"});
    EXPECT_EQ(names(), (QStringList{"w0", "w1", "w2"}));
}

TEST_F(RememberReportsTest, ModificationsAreNotShown) {
    scripted->words[1].setName("changed");
    StoreChange change = update({}, {});
    change.modifications = {1};
    scripted->report(change);
    EXPECT_EQ(names(), (QStringList{"w0", "w1", "w2"}));
}

TEST_F(RememberReportsTest, TheWordDeletedIsTheOneTheRowShows) {
    // The live list has moved on (a write whose report has not come yet); the row still
    // stands for its own word.
    scripted->words.erase(scripted->words.begin());
    ASSERT_TRUE(screen->deleteRow(0));
    ASSERT_EQ(scripted->removed.size(), 1u);
    EXPECT_EQ(scripted->removed[0].name(), "w0");
}

TEST_F(RememberReportsTest, AReportThatDoesNotFitTheRowsShowsTheListAfresh) {
    scripted->words.push_back(makeWord("3", "w3"));
    scripted->report(update({7}, {3}));  // a deletion past the end
    EXPECT_EQ(names(), (QStringList{"w0", "w1", "w2", "w3"}));

    scripted->words.erase(scripted->words.begin());
    scripted->report(update({}, {}));  // the list shrank without saying so
    EXPECT_EQ(names(), (QStringList{"w1", "w2", "w3"}));

    scripted->words.insert(scripted->words.begin() + 1, makeWord("4", "w4"));
    scripted->report(update({}, {1}));  // in step: applied as a batch
    EXPECT_EQ(names(), (QStringList{"w1", "w4", "w2", "w3"}));
    EXPECT_TRUE(table()->isAnimatingRows());
}

TEST_F(RememberReportsTest, ScatteredChangesByTheHundredShowAtOnce) {
    // Every other word of 600 goes in one report (another process rewrote the store).
    scripted->words.clear();
    for (int i = 0; i < 600; ++i) scripted->words.push_back(makeWord(std::to_string(i), "w" + std::to_string(i)));
    scripted->report({});
    waitOutEntrance();
    StoreChange change = update({}, {});
    for (std::size_t i = 0; i < 600; i += 2) change.deletions.push_back(i);
    std::vector<Word> kept;
    for (std::size_t i = 1; i < 600; i += 2) kept.push_back(scripted->words[i]);
    scripted->words = kept;
    scripted->report(change);
    EXPECT_FALSE(table()->isAnimatingRows());
    ASSERT_EQ(table()->numberOfRows(), 300);
    EXPECT_EQ(names().first(), "w1");
    EXPECT_EQ(names().last(), "w599");

    // A few runs still come row by row, animated.
    scripted->words.erase(scripted->words.begin() + 1);
    scripted->report(update({1}, {}));
    EXPECT_TRUE(table()->isAnimatingRows());
    EXPECT_EQ(names().mid(0, 2), (QStringList{"w1", "w5"}));
}

}  // namespace
}  // namespace tessary::testing
