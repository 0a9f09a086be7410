/*
 * Drives the find panel of the remember screen with real clicks and key presses, from typing a
 * query to adding a result to the player's list. The search answers asynchronously, so the tests
 * read results through firstResult() or settle(), which run the event loop and the virtual clock
 * until the answer is in. What the panel shows is read mostly from the screen's JSON state, and
 * what was added from the player.
 */
#include "core/PreferenceKeys.h"
#include "tests/remember/OwnWordsFixture.h"

using namespace tessary;
using namespace tessary::testing;

namespace {

class OwnWordsFindTest : public OwnWordsFixture {};

TEST_F(OwnWordsFindTest, FindsAWordBySpellingOrAMeaningInEachLanguage) {
    makeScreen();
    click(ownBar->findButton());
    ASSERT_TRUE(panel()->isVisible());
    EXPECT_TRUE(field()->hasFocus());
    // CAT shows that case is ignored, and feline that a word inside a meaning is enough. For zebra
    // an empty string is expected, which differs from the "(no answer)" of a search that timed
    // out.
    const struct {
        const char* query;
        const char* first;
    } cases[] = {
        {"dog", "dog (noun)"},         {"CAT", "cat (noun)"},       {"feline", "cat (noun)"},
        {"con chó", "dog (noun)"},     {"chạy", "run (verb)"},      {"走る", "run (verb)"},
        {"빠른", "quick (adjective)"}, {"类别", "category (noun)"}, {"zebra", ""},
    };
    for (const auto& c : cases) {
        typeQuery(QString::fromUtf8(c.query));
        EXPECT_EQ(firstResult(), QString::fromUtf8(c.first)) << c.query;
    }
    typeQuery("cat");
    EXPECT_EQ(firstResult(), "cat (noun)");
    EXPECT_EQ(findState()["total"].toInt(), 2);  // cat, then category
    EXPECT_EQ(panel()->findCount()->text(), "2 words");
    const auto results = findState()["results"].toArray();
    EXPECT_EQ(results[1].toObject()["meaning"].toString(), "a group of things");
}

TEST_F(OwnWordsFindTest, TheKeysOpenAddAndClose) {
    makeScreen();
    table()->setFocus();
    QTest::keyClick(table(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(panel()->isVisible());
    ASSERT_TRUE(field()->hasFocus());
    typeQuery("ca");
    ASSERT_EQ(firstResult(), "cat (noun)");
    // Down moves into the results, Enter adds the current one.
    QTest::keyClick(field(), Qt::Key_Down);
    // The first Down only moves the focus and leaves cat current; this one steps on to category,
    // so Return adds catalogue[1].
    QTest::keyClick(panel()->findResults(), Qt::Key_Down);
    QTest::keyClick(panel()->findResults(), Qt::Key_Return);
    ASSERT_TRUE(settle([&] { return player->all().count() == 1; }));
    EXPECT_EQ(player->all().at(0), catalogue[1]);  // category, the second result, whole
    ASSERT_TRUE(settle([&] { return Overlay::shown<StatusAlert>(window.get()) != nullptr; }));
    EXPECT_EQ(Overlay::shown<StatusAlert>(window.get())->title(), "Added");
    QTest::keyClick(panel()->findResults(), Qt::Key_Escape);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_FALSE(findState()["open"].toBool());
}

TEST_F(OwnWordsFindTest, AddsFromTheButtonOnceAndTheListShowsIt) {
    makeScreen();
    click(ownBar->findButton());
    typeQuery("dog");
    ASSERT_EQ(firstResult(), "dog (noun)");
    click(panel()->findAddButton());
    click(panel()->findAddButton());  // the same word again changes nothing
    // Adding finishes later, so both the player and the visible list are awaited.
    ASSERT_TRUE(settle([&] { return player->all().count() == 1 && names() == QStringList{"dog (noun)"}; }));
    click(ownBar->findButton());  // "Done"
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(meanings(), QStringList{"a domestic animal that barks"});
}

TEST_F(OwnWordsFindTest, ResultsShowTheMeaningLanguage) {
    // Set before the screen is made, so this half covers the language at start; the second half
    // covers a change while the screen exists.
    defaults.setString(PrefKey::language, "KR");
    makeScreen();
    click(ownBar->findButton());
    typeQuery("quick");
    ASSERT_EQ(firstResult(), "quick (adjective)");
    EXPECT_EQ(findState()["results"].toArray()[0].toObject()["meaning"].toString(), "빠른");
    click(ownBar->findButton());
    defaults.setString(PrefKey::language, "VN");
    center.post(AppKey::didUpdateSetting);
    click(ownBar->findButton());  // opened again on the same query
    // The field still holds "quick" and the old Korean results may still be there, so the new
    // search has to end before the meaning is read.
    ASSERT_TRUE(settle([&] { return !panel()->searching(); }));
    EXPECT_EQ(findState()["results"].toArray()[0].toObject()["meaning"].toString(), "nhanh");
}

TEST_F(OwnWordsFindTest, AStoreThatCannotBeOpenedSaysNotSaved) {
    // The store fails to open but the catalogue is still there: searching works and only adding
    // fails.
    opener = [] { return std::shared_ptr<WordStore>(); };
    makeScreen();
    click(ownBar->findButton());
    typeQuery("run");
    ASSERT_EQ(firstResult(), "run (verb)");
    // Return in the field adds the first result without a move into the list.
    QTest::keyClick(field(), Qt::Key_Return);
    ASSERT_TRUE(settle([&] { return Overlay::shown<StatusAlert>(window.get()) != nullptr; }));
    EXPECT_EQ(Overlay::shown<StatusAlert>(window.get())->title(), "Not saved");
    EXPECT_EQ(Overlay::shown<StatusAlert>(window.get())->message(), "The word list is not available.");
}

TEST_F(OwnWordsFindTest, SearchesTheWholeCatalogueWithoutHoldingUpTheWindow) {
    // A catalogue of the real size: the index is made and searched on the worker.
    catalogue.clear();
    // Filled before makeScreen(), because the services hand out a span over this vector and
    // growing it later could leave that span dangling.
    for (int i = 0; i < 22000; ++i)
        catalogue.push_back(catalogueWord("word" + std::to_string(i), "(n)", "meaning number " + std::to_string(i),
                                          "nghĩa " + std::to_string(i), "意味", "뜻", "意思"));
    makeScreen();
    click(ownBar->findButton());
    // The last word made, so it is found only if the index covers the whole catalogue.
    // firstResult() gives up after five seconds, which bounds the time for indexing and searching.
    typeQuery("word21999");
    EXPECT_EQ(firstResult(), "word21999 (noun)");
    typeQuery("nghĩa 1234");
    EXPECT_EQ(firstResult(), "word1234 (noun)");
    // 11234 and 21234 stay out, as "nghĩa 11234" does not contain the typed text.
    EXPECT_EQ(findState()["total"].toInt(), 11);  // 1234 and 12340..12349
}

}  // namespace
