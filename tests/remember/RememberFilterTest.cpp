// The remember list's filter, its count and messages, the tooltip of a cut meaning and the
// dark look of the list's own controls, through real key and mouse events.
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>

#include "Controllers/Remember/Filter/FilteredWordModel.h"
#include "Controllers/Remember/Filter/ListFilterBar.h"
#include "Controllers/Remember/Filter/SearchFold.h"
#include "Controllers/Remember/Own/FindPanel.h"
#include "Controllers/Remember/Own/OwnWordsBar.h"
#include "core/PreferenceKeys.h"
#include "tests/remember/OwnWordsFixture.h"
#include "tests/remember/RememberFixture.h"

using namespace tessary;
using namespace tessary::testing;

namespace {

Word wordIn(std::string id, std::string name, std::string en, std::string vi = {}) {
    Word w = makeWord(std::move(id), std::move(name), "(n)", std::move(en));
    if (!vi.empty()) w.setVi(std::move(vi));
    return w;
}

// The list on its own (the own-words bar off, as the Part builds the screen).
class RememberFilterTest : public OwnWordsFixture {
protected:
    void SetUp() override {
        OwnWordsFixture::SetUp();
        ownWords.reset();
    }
    ListFilterBar* filter() { return screen->filterBar(); }
    QLineEdit* field() { return filter()->field(); }
    QString count() { return filter()->countLabel()->text(); }
    QString matches() { return filter()->matchLabel()->isVisible() ? filter()->matchLabel()->text() : QString(); }
    QString message() {
        const QJsonValue m = screen->rememberState()["message"];
        return m.isNull() ? QString() : m.toString();
    }
    // Opens the filter with its key and types `text` into it, replacing what it held.
    void filterBy(const QString& text) {
        if (!filter()->isOpen()) {
            table()->setFocus();
            QTest::keyClick(table(), Qt::Key_L, Qt::ControlModifier);
        }
        ASSERT_TRUE(field()->hasFocus());
        field()->selectAll();
        QTest::keyClick(field(), Qt::Key_Backspace);
        typeText(field(), text);
        settle();
    }
    void settle() {
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return !screen->rememberState()["filter"].toObject()["busy"].toBool(); }, 5000));
        deliver();
    }
    void saveWords(std::initializer_list<Word> words) {
        for (const Word& w : words) ASSERT_TRUE(player->add(w).saved());
        deliver();
    }
};

TEST(SearchFoldTest, CaseAndLatinAccentsFoldAwayOtherMarksStay) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Xin Chào", "xin chao"}, {"ĐÀ NẴNG", "da nang"}, {"École", "ecole"},
        {"naïve", "naive"},       {"Øre", "ore"},         {"学校", "学校"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(foldedForSearch(QString::fromUtf8(c.text)), QString::fromUtf8(c.folded)) << c.text;
    // The voicing mark of kana makes another word: が is not か.
    EXPECT_NE(foldedForSearch(QString::fromUtf8("が")), foldedForSearch(QString::fromUtf8("か")));
}

TEST_F(RememberFilterTest, FiltersBySpellingOrEnglishMeaningAsTheLearnerTypes) {
    saveWords({wordIn("1", "café", "A small restaurant"), wordIn("2", "cafeteria", "A self-service restaurant"),
               wordIn("3", "dog", "A domestic animal"), wordIn("4", "naïve", "Lacking experience")});
    make();
    EXPECT_FALSE(filter()->isOpen());  // the list as the screen puts it, until asked for
    const struct {
        const char* query;
        QStringList names;
    } cases[] = {
        {"CAFE", {"café (noun)", "cafeteria (noun)"}},
        {"restaurant", {"café (noun)", "cafeteria (noun)"}},
        {"  animal ", {"dog (noun)"}},
        {"naive", {"naïve (noun)"}},
        {"NAÏ", {"naïve (noun)"}},
        {"noun", {}},  // the part of speech is not the spelling
        {"", {"café (noun)", "cafeteria (noun)", "dog (noun)", "naïve (noun)"}},
    };
    for (const auto& c : cases) {
        filterBy(QString::fromUtf8(c.query));
        EXPECT_EQ(names(), c.names) << c.query;
        EXPECT_EQ(screen->rememberState()["filter"].toObject()["text"].toString(), QString::fromUtf8(c.query));
        EXPECT_EQ(screen->rememberState()["count"].toInt(), c.names.size()) << c.query;
    }
}

TEST_F(RememberFilterTest, FiltersInTheChosenMeaningLanguage) {
    saveWords({wordIn("1", "dog", "A domestic animal", "Con chó"), wordIn("2", "run", "To move fast", "Chạy")});
    defaults.setString(PrefKey::language, "VN");
    make();
    filterBy("con cho");
    EXPECT_EQ(names(), QStringList{"dog (noun)"});
    filterBy(QString::fromUtf8("CHẠY"));
    EXPECT_EQ(names(), QStringList{"run (noun)"});
    filterBy("domestic");  // the English meaning is not shown, so it does not match
    EXPECT_EQ(names(), QStringList{});
    // Back to English while filtered: the rows match again in the new language.
    defaults.setString(PrefKey::language, "US");
    center.post(AppKey::didUpdateSetting);
    settle();
    EXPECT_EQ(names(), QStringList{"dog (noun)"});
}

TEST_F(RememberFilterTest, TheCountAndTheMessagesOfAnEmptyListAndOfNoMatch) {
    make();
    EXPECT_EQ(count(), "0 words");
    EXPECT_EQ(message(), "Your remember list is empty. Words you save from the cards show here.");
    EXPECT_TRUE(screen->emptyLabel()->isVisible());
    saveWords({wordIn("1", "dog", "A domestic animal")});
    EXPECT_EQ(count(), "1 word");
    EXPECT_FALSE(screen->emptyLabel()->isVisible());
    saveWords({wordIn("2", "cat", "A small feline"), wordIn("3", "cow", "A farm animal")});
    EXPECT_EQ(count(), "3 words");
    filterBy("animal");
    EXPECT_EQ(matches(), "2 of 3 words");
    EXPECT_EQ(count(), "3 words");
    EXPECT_EQ(message(), "");
    filterBy("zebra");
    EXPECT_EQ(matches(), "0 of 3 words");
    EXPECT_EQ(message(), QString::fromUtf8("No saved word matches “zebra”."));
    EXPECT_TRUE(screen->emptyLabel()->isVisible());
}

TEST_F(RememberFilterTest, EscapeClearsTheFilterAndGivesTheListItsPlaceBack) {
    seed(12);
    make();
    const QRect full = table()->geometry();
    filterBy("word1");
    EXPECT_EQ(names(), (QStringList{"word1 (noun)", "word10 (noun)", "word11 (noun)"}));
    EXPECT_TRUE(filter()->isVisible());
    EXPECT_EQ(table()->geometry().top(), filter()->geometry().bottom() + 1);
    QTest::keyClick(field(), Qt::Key_Escape);
    EXPECT_FALSE(filter()->isOpen());
    EXPECT_EQ(field()->text(), "");
    EXPECT_EQ(names().size(), 12);
    EXPECT_FALSE(screen->isFiltered());
    EXPECT_EQ(table()->geometry(), full);
    EXPECT_TRUE(table()->hasFocus());
    EXPECT_EQ(count(), "12 words");
    EXPECT_EQ(matches(), "");
}

TEST_F(RememberFilterTest, DeletingAndSavingWhileFilteredChangeTheRightRows) {
    seed(12);
    make();
    waitOutEntrance();
    filterBy("word1");
    ASSERT_EQ(names(), (QStringList{"word1 (noun)", "word10 (noun)", "word11 (noun)"}));
    // The second row shown is word10, whatever its place in the whole list.
    table()->setFocus();
    QTest::keyClick(table(), Qt::Key_Down);
    QTest::keyClick(table(), Qt::Key_Down);
    ASSERT_EQ(table()->currentRow(), 1);
    QTest::keyClick(table(), Qt::Key_Delete);
    deliver();
    waitOutRowAnimations();
    EXPECT_EQ(names(), (QStringList{"word1 (noun)", "word11 (noun)"}));
    EXPECT_EQ(player->all().count(), 11u);
    for (std::size_t i = 0; i < player->all().count(); ++i) {
        const Word w = player->all().at(i);
        EXPECT_NE(w.name(), "word10");
    }
    EXPECT_EQ(matches(), "2 of 11 words");
    EXPECT_EQ(count(), "11 words");
    // A word deleted elsewhere that the filter hides leaves the rows shown as they are.
    player->remove(player->all().at(3));
    deliver();
    waitOutRowAnimations();
    EXPECT_EQ(names(), (QStringList{"word1 (noun)", "word11 (noun)"}));
    // A saved word that matches joins the rows; one that does not stays out.
    saveWords({wordIn("a", "word19", "x"), wordIn("b", "other", "y")});
    waitOutRowAnimations();
    EXPECT_EQ(names(), (QStringList{"word1 (noun)", "word11 (noun)", "word19 (noun)"}));
    EXPECT_EQ(matches(), "3 of 12 words");
    // The context menu's Delete takes the row it was opened on.
    const QPoint at = table()->rowRect(0).center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(viewport(), &menuEvent);
    ASSERT_NE(table()->rowMenu(), nullptr);
    table()->rowMenu()->actions().first()->trigger();
    deliver();
    waitOutRowAnimations();
    EXPECT_EQ(names(), (QStringList{"word11 (noun)", "word19 (noun)"}));
}

TEST_F(RememberFilterTest, TenThousandWordsAreMatchedInSlicesAndAllFound) {
    seedMany(10000);
    make();
    table()->setFocus();
    QTest::keyClick(table(), Qt::Key_L, Qt::ControlModifier);
    QTest::keyClicks(field(), "meaning 999");
    // The matching goes on over later turns of the loop rather than at the key press.
    EXPECT_TRUE(screen->rememberState()["filter"].toObject()["busy"].toBool());
    settle();
    // "Meaning 999" and "Meaning 9990" to "Meaning 9999".
    EXPECT_EQ(screen->rememberState()["count"].toInt(), 11);
    EXPECT_EQ(names().first(), "word999 (noun)");
    EXPECT_EQ(matches(), "11 of 10000 words");
}

TEST_F(RememberFilterTest, ACutMeaningShowsWholeInATooltip) {
    const std::string longMeaning =
        "a meaning long enough that the row cannot show it whole and cuts it short with an ellipsis at its end";
    saveWords({wordIn("1", "long", longMeaning), wordIn("2", "short", "brief")});
    make();
    waitOutEntrance();
    auto tipAt = [&](int row) {
        const QPoint at = table()->rowRect(row).center();
        QHelpEvent help(QEvent::ToolTip, at, viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipAt(1).toStdString(), "");
    EXPECT_EQ(tipAt(0).toStdString(), longMeaning);
    // Moving on to a row shown whole takes the tooltip away.
    tipAt(1);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

// The mean lightness of a view as drawn.
int lightness(QWidget* view) {
    const QImage image = view->grab().toImage();
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += QColor(image.pixel(x, y)).lightness();
    return static_cast<int>(sum / std::max<qint64>(1, qint64(image.width()) * image.height()));
}

TEST_F(RememberFilterTest, TheScrollBarTheMenuAndTheFieldAreDark) {
    seed(40);
    make();
    waitOutEntrance();
    ASSERT_TRUE(table()->verticalScrollBar()->isVisible());
    EXPECT_LT(lightness(table()->verticalScrollBar()), 90);
    const QPoint at = table()->rowRect(0).center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(viewport(), &menuEvent);
    ASSERT_NE(table()->rowMenu(), nullptr);
    EXPECT_LT(lightness(table()->rowMenu()), 90);
    table()->rowMenu()->close();
    filterBy("word");
    EXPECT_LT(lightness(field()), 90);
}

class RememberFilterInBarTest : public OwnWordsFixture {};

TEST_F(RememberFilterInBarTest, TheControlAndTheCountSitInTheBarAndFindKeepsCtrlF) {
    seedMany(10000);   // the longest count of a usual list
    make({320, 480});  // the narrowest window
    screen->loadViewIfNeeded();
    ownBar = screen->ownWordsBar();
    OwnWordsBar* own = screen->ownWordsBar();
    ListFilterBar* filter = screen->filterBar();
    QPushButton* button = filter->filterButton();
    EXPECT_EQ(button->parentWidget(), own);
    EXPECT_EQ(filter->countLabel()->parentWidget(), own);
    EXPECT_FALSE(filter->isVisible());
    EXPECT_EQ(table()->geometry().top(), own->geometry().bottom() + 1);
    // Every control apart, within the bar.
    const QList<QWidget*> row{own->findButton(), button, filter->countLabel(), own->importButton(),
                              own->exportButton()};
    for (qsizetype i = 1; i < row.size(); ++i)
        EXPECT_LT(row[i - 1]->geometry().right(), row[i]->geometry().left()) << i;
    for (QWidget* control : row)
        EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
    EXPECT_EQ(filter->countLabel()->text(), "10000 words");
    EXPECT_LE(row.last()->geometry().right(), own->width());
    // Tab goes along the bar in reading order, then to the field once it shows.
    own->findButton()->setFocus(Qt::TabFocusReason);
    const QList<QWidget*> tabs{button, own->importButton(), own->exportButton()};
    for (QWidget* next : tabs) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // The control opens the field; Ctrl+F still opens the catalogue search.
    click(button);
    EXPECT_TRUE(filter->isVisible());
    EXPECT_TRUE(filter->field()->hasFocus());
    EXPECT_TRUE(button->isChecked());
    QTest::keyClick(filter->field(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), own->exportButton());
    click(button);
    EXPECT_FALSE(filter->isVisible());
    EXPECT_FALSE(button->isChecked());
    QTest::keyClick(table(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(own->findPanel()->isVisible());
    EXPECT_FALSE(filter->isVisible());
}

}  // namespace
