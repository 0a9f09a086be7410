/*
 * Compares widgets that keep a picture of themselves with plain Qt widgets set up the same way.
 * The cached and the reference widget sit on separate but equal hosts, shot() takes an image of
 * both, and largestDifference() may find one colour level at most. pictures() covers the other
 * half: it must stand still over plain repaints and rise with each listed change.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "tests/ui/InkBounds.h"
#include "Views/CachedButton.h"
#include "Views/PaddingLabel.h"

namespace tessary {
namespace {

using testing::largestDifference;

// Both widgets on the same card-coloured host, painted as the screen paints them.
QImage shot(QWidget& widget) {
    // Grabbed through the parent, so that the card colour shows behind transparent parts.
    return widget.parentWidget()->grab(widget.geometry()).toImage();
}

// Owns the widgets placed on it: they are its Qt children and are deleted with it.
struct Host {
    Host() {
        host.resize(300, 120);
        host.setStyleSheet(QStringLiteral("background: #E2604A"));
    }
    QWidget host;
};

// A change made alike to the cached widget and to its plain reference.
template <typename Widget>
struct Change {
    const char* what;
    // Runs once on each of the two widgets, so it should work through its argument alone.
    std::function<void(Widget*)> apply;
};

// Each change draws the cached widget again (its picture count goes up) and leaves it looking
// as the plain widget does.
template <typename Widget, typename Cached>
void expectEachChangeDrawnAlike(Cached* cached, Widget* reference, const std::vector<Change<Widget>>& changes) {
    // Changes pile up: each starts from the state the one before left on both widgets, so their
    // order matters.
    for (const Change<Widget>& change : changes) {
        const int before = cached->pictures();
        change.apply(cached);
        change.apply(reference);
        // Lets pending repaints and layout events happen before the shots.
        QCoreApplication::processEvents();
        EXPECT_LE(largestDifference(shot(*cached), shot(*reference)), 1) << change.what;
        // More than one new picture is allowed, as a change may lead to several paints.
        EXPECT_GT(cached->pictures(), before) << change.what;
    }
}

// The translucent pressed background makes setDown() visible, so a stale picture would fail the
// comparison.
const char* kSaveSheet =
    "QPushButton{color:white;background:transparent;border:1px solid white;"
    "border-radius:3px;padding:4px 8px 4px 8px;}"
    "QPushButton:pressed{background:rgba(255,255,255,40);}";

TEST(CachedButton, LooksLikeAPlainButtonInEveryStateItIsDrawnIn) {
    Host cached, plain;
    auto* button = new CachedButton(&cached.host);
    auto* reference = new QPushButton(&plain.host);
    // The cast gives the braced list one element type, which the loop needs.
    for (QPushButton* b : {static_cast<QPushButton*>(button), reference}) {
        b->setStyleSheet(kSaveSheet);
        b->setText(QStringLiteral("+ Add to remember list"));
        b->setGeometry(20, 20, 180, 28);
    }
    cached.host.show();
    plain.host.show();
    QCoreApplication::processEvents();
    EXPECT_LE(largestDifference(shot(*button), shot(*reference)), 1);

    const int drawn = button->pictures();
    // repaint() paints at once, where update() calls could be merged into a single paint.
    for (int frame = 0; frame < 5; ++frame) button->repaint();
    EXPECT_EQ(button->pictures(), drawn) << "repaints copy the picture";

    const std::vector<Change<QPushButton>> changes{
        {"pressed", [](QPushButton* b) { b->setDown(true); }},
        {"released", [](QPushButton* b) { b->setDown(false); }},
        {"text", [](QPushButton* b) { b->setText(QStringLiteral("Added")); }},
        {"size", [](QPushButton* b) { b->resize(120, 28); }},
        {"disabled", [](QPushButton* b) { b->setEnabled(false); }},
        {"style sheet", [](QPushButton* b) { b->setStyleSheet(QStringLiteral("QPushButton{color:black;}")); }},
    };
    expectEachChangeDrawnAlike<QPushButton>(button, reference, changes);
}

TEST(PaddingLabel, DrawsItsBorderAndTextLikeAPlainLabelWithTheSameInsets) {
    Host cached, plain;
    auto* padded = new PaddingLabel;
    padded->setParent(&cached.host);
    auto* reference = new QLabel(&plain.host);
    // Set on the plain label alone: the padded one has to bring these insets itself.
    reference->setContentsMargins(8, 4, 8, 4);
    for (QLabel* l : {static_cast<QLabel*>(padded), reference}) {
        l->setStyleSheet(QStringLiteral("border:1px solid white;border-radius:2px;color:white"));
        l->setAlignment(Qt::AlignCenter);
        l->setText(QStringLiteral("adjective"));
        l->setGeometry(30, 30, 90, 24);
    }
    cached.host.show();
    plain.host.show();
    QCoreApplication::processEvents();
    EXPECT_LE(largestDifference(shot(*padded), shot(*reference)), 1);

    const int drawn = padded->pictures();
    padded->repaint();
    EXPECT_EQ(padded->pictures(), drawn) << "a repaint copies the picture";

    const std::vector<Change<QLabel>> changes{
        {"text", [](QLabel* l) { l->setText(QStringLiteral("noun")); }},
        {"alignment", [](QLabel* l) { l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); }},
        {"size", [](QLabel* l) { l->resize(70, 30); }},
        {"style sheet", [](QLabel* l) { l->setStyleSheet(QStringLiteral("border:2px solid black;color:black")); }},
    };
    expectEachChangeDrawnAlike<QLabel>(padded, reference, changes);

    // Rich text is left to the ordinary label's drawing.
    padded->setText(QStringLiteral("<b>bold</b>"));
    // Just the looks are compared here; the picture count is left open.
    reference->setText(QStringLiteral("<b>bold</b>"));
    QCoreApplication::processEvents();
    EXPECT_LE(largestDifference(shot(*padded), shot(*reference)), 1);
}

}  // namespace
}  // namespace tessary
