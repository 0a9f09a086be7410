#include <chrono>
#include <thread>

#include "Utilities/Extentions/LabelText.h"
#include "core/NotificationCenter.h"
#include "core/PreferenceKeys.h"
#include "tests/remember/RememberFixture.h"
#include "Controllers/Remember/Views/SpringCurve.h"

namespace tessary::testing {
namespace {

using RememberRowsTest = RememberFixture;

TEST_F(RememberRowsTest, NameLineSpellsOutBracketedTypesOnly) {
    struct Case {
        std::optional<std::string> name;
        std::optional<std::string> type;
        QString shown;
    };
    const Case cases[] = {
        {"book", "(n)", "book (noun)"},     {"run", "(v)", "run (verb)"}, {"big", "(adj)", "big (adjective)"},
        {"fast", "(adv)", "fast (adverb)"}, {"tall", "adj", "tall adj"},  // no brackets: as stored
        {"on", "(prep)", "on (prep)"},      {"odd", "(N)", "odd (N)"},    // the match is exact
        {"plain", std::nullopt, "plain"},   {"blank", "", "blank "},      // an empty type is still a type
        {std::nullopt, "(n)", ""},                                        // no name: no line at all
    };
    // Gives the words distinct ids, "0" to "9"; the rows are expected in the order of adding.
    int id = 0;
    for (const auto& c : cases) {
        Word w;
        w.setId(std::to_string(id++));
        w.setName(c.name);
        w.setType(c.type);
        player->add(w);
    }
    make();
    QStringList expected;
    for (const auto& c : cases) expected << c.shown;
    EXPECT_EQ(names(), expected);
}

// The English, Vietnamese and Chinese texts contain capitals, one of them accented, so that
// lower-casing can be seen in each.
Word multilingual(std::string id) {
    Word w;
    w.setId(std::move(id));
    w.setName("apple");
    w.setEn("An Apple");
    w.setVi("Quả TÁO");
    w.setJp("リンゴ");
    w.setKr("사과");
    w.setCn("苹果 ABC");
    return w;
}

TEST_F(RememberRowsTest, MeaningFollowsTheStoredLanguageLowerCased) {
    struct Case {
        std::optional<std::string> code;
        QString meaning;
    };
    // Codes match exactly: "cn" is not "CN", and like the unknown "EN" it falls back to English.
    const Case cases[] = {
        {std::nullopt, "an apple"}, {"US", "an apple"}, {"CN", "苹果 abc"}, {"VN", "quả táo"},
        {"JP", "リンゴ"},           {"KR", "사과"},     {"cn", "an apple"}, {"EN", "an apple"},
    };
    player->add(multilingual("1"));
    for (const auto& c : cases) {
        // Replaces all the defaults, so the code of the previous case cannot linger when this one
        // sets none.
        InMemoryUserDefaults fresh;
        defaults = fresh;
        if (c.code) defaults.setString(PrefKey::language, *c.code);
        make();
        EXPECT_EQ(meanings(), QStringList{c.meaning}) << (c.code ? *c.code : "absent");
        // Destroys the screen before the next pass replaces the defaults it was built with.
        window.reset();
    }
}

TEST_F(RememberRowsTest, AMeaningLanguageOfAnotherTypeKeepsEnglish) {
    player->add(multilingual("1"));
    // An integer under the language key does not read as a string, so the screen stays on "US".
    defaults.setInteger(PrefKey::language, 5);
    make();
    EXPECT_EQ(screen->language(), "US");
    EXPECT_EQ(meanings(), QStringList{"an apple"});
}

TEST_F(RememberRowsTest, ALanguageChangeRefillsTheSameRowsWithoutAnimation) {
    player->add(multilingual("1"));
    player->add(makeWord("2", "pear", std::nullopt, "A Pear"));
    make();
    waitOutEntrance();
    // Measured after the entrance has ended, so that the rectangle is final and any animation seen
    // later would come from the language change.
    const QRect first = table()->rowRect(0);
    const int fullHeight = first.height();

    defaults.setString(PrefKey::language, "VN");
    EXPECT_EQ(meanings(), (QStringList{"an apple", "a pear"}));  // not until it is announced
    center.post(AppKey::didUpdateSetting);
    EXPECT_EQ(meanings(), (QStringList{"quả táo", ""}));
    EXPECT_EQ(table()->rowRect(0), first);
    EXPECT_EQ(screen->entranceAnimation(), nullptr);
    EXPECT_FALSE(table()->isAnimatingRows());
    // The pear has no Vietnamese meaning: its row is as short as its one line.
    EXPECT_LT(table()->rowRect(1).height(), fullHeight);

    // A later save shows in the language of the moment.
    player->add(multilingual("3"));
    deliver();
    EXPECT_EQ(meanings().last(), "quả táo");
}

TEST_F(RememberRowsTest, TheEntranceSpringSettlesOnItsTarget) {
    EXPECT_EQ(springProgress(0), 0);
    EXPECT_EQ(springProgress(1), 1);
    qreal peak = 0;
    // Samples the curve at 101 points, 0.01 apart, to find its highest value.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, springProgress(i / 100.0));
    EXPECT_GT(peak, 1.0);  // a damping ratio under 1 overshoots a little
    EXPECT_LT(peak, 1.05);
    // Close to 1 just before the end, so that landing on exactly 1 makes no visible jump.
    EXPECT_NEAR(springProgress(0.99), 1, 0.005);
    EXPECT_GT(springProgress(0.3), 0.8);  // most of the way early, then settling
}

// Rows are cut as card labels are, before lower-casing or layout; the store keeps every
// field whole, and a row with huge fields still deletes by its id.
TEST_F(RememberRowsTest, HugeFieldsAreCutInTheRowAndKeptWholeInTheStore) {
    const QString ellipsis(QChar(0x2026));
    const std::string huge(5'000'000, 'M');
    struct Case {
        const char* what;
        std::optional<std::string> name, type, en;
        QString shownName, shownMeaning;
    };
    const Case cases[] = {
        {"a huge meaning", "apple", "(n)", huge, "apple (noun)", QString(kLabelTextLimit - 1, u'm') + ellipsis},
        {"a meaning at the bound", "pear", "(n)", std::string(kLabelTextLimit, 'M'), "pear (noun)",
         QString(kLabelTextLimit, u'm')},
        {"a huge name", huge, "(n)", "Short", QString(kLabelTextLimit - 1, u'M') + ellipsis, "short"},
        {"a huge type", "plum", huge, "Short", "plum " + QString(kLabelTextLimit - 6, u'M') + ellipsis, "short"},
    };
    int id = 0;
    for (const Case& c : cases) {
        Word w;
        w.setId(std::to_string(id++));
        w.setName(c.name);
        w.setType(c.type);
        w.setEn(c.en);
        w.setSus(huge);  // a recording after the meanings, which rows never read
        // A word this large is written by the store's worker: asked after until it is stored.
        SaveOutcome outcome;
        while ((outcome = player->add(w)).kind == SaveOutcome::Kind::pending)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(outcome.kind, SaveOutcome::Kind::stored) << c.what;
    }
    make();
    waitOutEntrance();
    QStringList expectedNames, expectedMeanings;
    for (const Case& c : cases) {
        expectedNames << c.shownName;
        expectedMeanings << c.shownMeaning;
    }
    EXPECT_EQ(names(), expectedNames);
    EXPECT_EQ(meanings(), expectedMeanings);
    for (int row = 0; row < 4; ++row) {
        const QModelIndex index = table()->model()->index(row, 0);
        EXPECT_EQ(index.data().toString(), expectedNames[row]) << cases[row].what;
        EXPECT_EQ(index.data(WordTableViewCell::MeaningRole).toString(), expectedMeanings[row]) << cases[row].what;
    }
    const Word first = player->all().at(0);
    EXPECT_EQ(first.en(), huge) << "the store keeps the meaning whole";
    EXPECT_EQ(first.sus(), huge);

    dragRow(0, 120);
    ASSERT_TRUE(QTest::qWaitFor([&] { return table()->swipeOffset(0) == -WordTableView::kDeleteButtonWidth; }, 1000));
    QTest::mouseClick(handle(), Qt::LeftButton, {}, deleteButtonPoint(0));
    deliver();
    EXPECT_EQ(player->all().count(), 3u);
    EXPECT_EQ(names(), expectedNames.mid(1));
}

}  // namespace
}  // namespace tessary::testing
