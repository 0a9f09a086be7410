/*
 * Builds the remember screen over words put in the store and compares the texts and row sizes it
 * shows with the expected ones; the last test samples the entrance spring's curve by itself. Words
 * and settings are put in place before make(), which builds the screen and delivers the store's
 * first report. After that, a changed language shows only once AppKey::didUpdateSetting is posted,
 * and an added word once deliver() has run.
 */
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

}  // namespace
}  // namespace tessary::testing
