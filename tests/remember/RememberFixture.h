#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "platform/ui/Console.h"
#include "core/NotificationCenter.h"
#include "platform/store/OpenWordStore.h"
#include "Controllers/Remember/RememberViewController.h"
#include "tests/remember/StoreFill.h"
#include "tests/store/StoreTestSupport.h"
#include "core/UserDefaults.h"
#include "tests/support/VirtualClock.h"
#include "Controllers/Remember/Views/WordListModel.h"
#include "Controllers/Remember/Views/WordTableView.h"
#include "Controllers/Remember/Views/WordTableViewCell.h"

// Readable failures: texts print as texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace tessary::testing {

inline Word makeWord(std::string id, std::string name, std::optional<std::string> type = std::nullopt,
                     std::optional<std::string> en = std::nullopt) {
    Word w;
    w.setId(std::move(id));
    w.setName(std::move(name));
    w.setType(std::move(type));
    w.setEn(std::move(en));
    return w;
}

// The remember screen in a window under a stand-in for the navigation bar, which takes the
// screen's bar items the way the navigation container does.
class RememberFixture : public ::testing::Test {
protected:
    void SetUp() override {
        player = openWordStore(file, clock);
        ASSERT_TRUE(player);
        Console::drain();
    }
    void TearDown() override {
        window.reset();
        QCoreApplication::processEvents();
    }

    void make(QSize size = {375, 667}) {
        RememberViewController::Services services{
            .defaults = defaults,
            .notifications = center,
            .openStore = [this] { return opener(); },
            .toggleMenu = [this] { ++toggles; },
            .installMenuPan = [this](QWidget* view) { pannedViews.push_back(view); },
            .adUnitID = "ca-app-pub-test",
            .ownWords = ownWords,
        };
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto* column = new QVBoxLayout(window.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        screen = new RememberViewController(std::move(services), window.get());
        bar = new QWidget(window.get());
        bar->setFixedHeight(44);
        auto* row = new QHBoxLayout(bar);
        const NavigationItem& item = screen->navigationItem();
        row->addWidget(item.leftItem);
        row->addStretch();
        row->addWidget(new QLabel(item.title, bar));
        row->addStretch();
        row->addWidget(item.rightItem);
        item.leftItem->show();
        item.rightItem->show();
        column->addWidget(bar);
        column->addWidget(screen);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        deliver();
    }

    // Runs the turn of the loop on which the store reports.
    void deliver() {
        clock.advance(0);
        QCoreApplication::processEvents();
    }
    void waitOutRowAnimations() {  // asserts: call it at the top level of a test
        ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->tableView()->isAnimatingRows(); }, 2000));
    }
    void waitOutEntrance() {  // asserts: call it at the top level of a test
        ASSERT_TRUE(QTest::qWaitFor([this] { return screen->entranceAnimation() == nullptr; }, 4000));
    }
    void seed(int n) {
        for (int i = 0; i < n; ++i)
            player->add(makeWord(std::to_string(i), "word" + std::to_string(i), "(n)", "Meaning " + std::to_string(i)));
    }
    // Many words at once, written in one transaction beside the store (as another process
    // would), then the store opened afresh on them.
    void seedMany(int n) {
        player.reset();
        fillStore(file, n);
        player = openWordStore(file, clock);
        ASSERT_TRUE(player);
        ASSERT_EQ(player->all().count(), static_cast<std::size_t>(n));
    }

    QWindow* handle() { return window->windowHandle(); }
    QPoint centreOf(QWidget* w) { return w->mapTo(window.get(), w->rect().center()); }
    void click(QWidget* w) { QTest::mouseClick(handle(), Qt::LeftButton, {}, centreOf(w)); }
    WordTableView* table() { return screen->tableView(); }
    QWidget* viewport() { return table()->viewport(); }
    // A row's middle (or a point of it), in the window.
    QPoint rowPoint(int row, QPoint offset = {}) {
        return viewport()->mapTo(window.get(), table()->rowRect(row).center() + offset);
    }
    QImage grabViewport() { return viewport()->grab().toImage(); }
    // The row's texts as the model gives them to the painter.
    QString shownName(int row) { return table()->model()->index(row, 0).data().toString(); }
    // Drags a row to the left by `distance` with the mouse, in small steps.
    void dragRow(int row, int distance, QPoint from = {}) {
        const QPoint start = from.isNull() ? rowPoint(row) : from;
        QTest::mousePress(handle(), Qt::LeftButton, {}, start);
        const int steps = 8;
        for (int i = 1; i <= steps; ++i) QTest::mouseMove(handle(), start - QPoint(distance * i / steps, 0), 5);
        QTest::mouseRelease(handle(), Qt::LeftButton, {}, start - QPoint(distance, 0));
    }
    // The middle of the row's uncovered Delete button, in the window.
    QPoint deleteButtonPoint(int row) {
        const QRect rect = table()->rowRect(row);
        return viewport()->mapTo(window.get(),
                                 QPoint(rect.right() - WordTableView::kDeleteButtonWidth / 2, rect.center().y()));
    }

    QStringList shown(const char* field) {
        QStringList out;
        for (const auto& row : screen->rememberState()["rows"].toArray()) out << row.toObject()[field].toString();
        return out;
    }
    QStringList names() { return shown("name"); }
    QStringList meanings() { return shown("meaning"); }
    // The store's words as rows show them, for comparing with names().
    QStringList storedNames() {
        QStringList out;
        for (std::size_t i = 0; i < player->all().count(); ++i) {
            const Word w = player->all().at(i);
            out << WordTableViewCell::configure(&w, screen->language()).name;
        }
        return out;
    }

    TempDir dir;
    std::filesystem::path file = dir / "remember.sqlite";
    VirtualClock clock;
    InMemoryUserDefaults defaults;
    NotificationCenter center;
    std::shared_ptr<WordStore> player;  // the player's own handle on the same store
    std::function<std::shared_ptr<WordStore>()> opener = [this] { return openWordStore(file, clock); };
    std::optional<OwnWordsServices> ownWords;  // the find, import and export controls, when set
    int toggles = 0;
    std::vector<QWidget*> pannedViews;
    std::unique_ptr<QWidget> window;
    QWidget* bar = nullptr;
    RememberViewController* screen = nullptr;
};

}  // namespace tessary::testing
