/*
 * Checks that the card, the language picker, an alert and the app's fonts have a glyph for the
 * scripts and emoji they show. Texts are taken from live widgets together with the fonts those
 * widgets use, then passed to the coverage helpers, which lay out one grapheme at a time.
 * undrawable lists characters that end on the missing glyph, and emojiNotInColour lists emoji
 * supplied by a font other than the colour one. Both lists must be empty.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/ui/AlertController.h"
#include "Views/AttributedLabel.h"
#include "Views/TextLabel.h"
#include "platform/ui/AppFonts.h"
#include "tests/play/GlyphCoverage.h"
#include "tests/play/PlayHarness.h"

namespace tessary::testing {
namespace {

// One word with a meaning in each of the five languages, each with characters of its script.
const char* kCatalogue = R"json([
  {"id":"1","word":"occur","type":"(v)","eg":"Most accidents occur at home.",
   "uk_pronun":"/əˈkɜː/","us_pronun":"/əˈkɜːr/",
   "english_mean":"To happen; take place","vietnamese_mean":"Xảy ra, xuất hiện, nảy ra trong đầu",
   "japanese_mean":"起こる、生じる（ふと心に浮かぶ）","korean_mean":"일어나다, 발생하다, 생각이 떠오르다",
   "chinese_mean":"发生；出现；想到（發生）"}
])json";

// Turns a list into one string to compare with "", so that a failure prints the offending
// characters instead of a count.
std::string joined(const QStringList& list) {
    return list.join(' ').toStdString();
}

TEST(CardScripts, EveryLanguagesMeaningHasAGlyphForEachCharacterOnTheCard) {
    PlayHarness h(kCatalogue);
    // The scripted pick must be in place before the swipe, which asks for a random index; 0 is the
    // catalogue's one word.
    h.picks = {0};
    h.player->engine().swipe(Direction::right);
    for (const char* code : {"US", "VN", "JP", "KR", "CN"}) {
        h.player->chooseLanguage(code);
        // Lets events queued by the language change run before texts and fonts are read.
        QCoreApplication::processEvents();
        const QLabel* meaning = h.player->meanLabel();
        ASSERT_FALSE(meaning->text().isEmpty()) << code;
        // The font is taken from the label itself, so a label given a family without fallback for
        // one script fails here.
        EXPECT_EQ(joined(undrawable(meaning->text(), meaning->font())), "")
            << code << ": " << meaning->text().toStdString();
        const QLabel* language = h.player->languageLabel();
        EXPECT_EQ(joined(undrawable(language->text(), language->font())), "") << code;
        EXPECT_EQ(joined(emojiNotInColour(language->text(), language->font())), "") << code << ": the flag in colour";
    }
    // The label's default font and the phonetic line's Helvetica keep the family they stand for
    // first: the colour emoji family behind it draws the flags, and nothing else.
    const QFont label = QLabel().font();
    // QFont names the family asked for, QFontInfo the one the system resolved it to; the label
    // must list the resolved one first.
    EXPECT_EQ(h.player->languageLabel()->font().families().first(), QFontInfo(label).family());
    QFont helvetica(QStringLiteral("Helvetica"));
    helvetica.setPixelSize(14);
    const AttributedText phonetic = h.player->phoneticLabel()->attributedText();
    ASSERT_FALSE(phonetic.isEmpty());
    // The phonetic line mixes flags and IPA, and its runs carry their own fonts, so each piece is
    // measured with the font it is drawn in.
    for (const AttributedText::Run& run : phonetic.runs()) {
        const QFont& font = run.attributes.font;
        EXPECT_EQ(font.families().first(), QFontInfo(helvetica).family());
        const QString piece = phonetic.text().mid(run.start, run.length);
        EXPECT_EQ(joined(undrawable(piece, font)), "") << piece.toStdString();
        EXPECT_EQ(joined(emojiNotInColour(piece, font)), "") << piece.toStdString();
    }
}

TEST(CardScripts, ThePickerAndTheAlertsDrawTheirEmojiInColour) {
    PlayHarness h(kCatalogue);
    h.player->showLanguagePicker();
    auto* sheet = Overlay::shown<AlertController>(h.window.get());
    ASSERT_TRUE(sheet);
    const auto buttons = sheet->findChildren<QPushButton*>();
    // Five languages and Cancel make six. The check also keeps the loop below from passing on a
    // sheet without buttons.
    ASSERT_GE(buttons.size(), 6);
    for (const QPushButton* button : buttons) {
        EXPECT_EQ(joined(undrawable(button->text(), button->font())), "") << button->text().toStdString();
        EXPECT_EQ(joined(emojiNotInColour(button->text(), button->font())), "") << button->text().toStdString();
    }
    for (const QLabel* label : sheet->findChildren<QLabel*>()) {
        EXPECT_EQ(joined(emojiNotInColour(label->text(), label->font())), "") << label->text().toStdString();
    }
    sheet->choose("Cancel");

    // The alert of the remember list and the fonts every screen builds from.
    AlertController alert("Delete remember list 😢", "Do you want to delete all?", AlertController::Style::alert,
                          h.window.get());
    alert.addAction("Cancel", AlertController::ActionStyle::cancel);
    alert.present();
    // Without this flag the loop would pass even if no label carried the title's emoji.
    bool sawTitle = false;
    for (const QLabel* label : alert.findChildren<QLabel*>()) {
        if (!label->text().contains(QString::fromUtf8("😢"))) continue;
        sawTitle = true;
        EXPECT_EQ(joined(emojiNotInColour(label->text(), label->font())), "");
    }
    EXPECT_TRUE(sawTitle);
}

// The remember rows and the sheets take their fonts from these two; every script of the
// meanings and every emoji the app shows must come out of both.
TEST(CardScripts, AppAndSystemFontsCoverEveryScriptAndEmoji) {
    // The Chinese row has both 发 and 發, the simplified and traditional forms, since a font may
    // hold just one of them.
    const QString texts[] = {
        "xảy ra, xuất hiện",
        "起こる、生じる",
        "일어나다, 발생하다",
        "发生；出现；發生",
        "🇺🇸 English",
        "🇻🇳 Vietnamese",
        "🇯🇵 Japanese",
        "🇰🇷 Korean",
        "🇨🇳 Chinese",
        "🇬🇧 UK",
        "🙈",
        "😢",
        "🇬🇧/heˈləʊ/",
    };
    // The last entry asks appFont for a family it is not expected to find, so the texts must still
    // be drawn through the fallback.
    const QFont fonts[] = {appFont("OpenSans-Regular", 12), appFont("OpenSans-Bold", 14), systemFont(17),
                           systemFont(13, QFont::DemiBold), appFont("NoSuchFamily-Bold", 12)};
    for (const QFont& font : fonts) {
        for (const QString& text : texts) {
            EXPECT_EQ(joined(undrawable(text, font)), "")
                << font.families().join(',').toStdString() << ": " << text.toStdString();
            EXPECT_EQ(joined(emojiNotInColour(text, font)), "") << font.families().join(',').toStdString();
        }
    }
}

}  // namespace
}  // namespace tessary::testing
