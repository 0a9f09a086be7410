#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>

#include <string>

#include "app/AfterFirstScreen.h"

namespace tessary {
namespace {

// The actions wait for the first screen, then run in order, each on a turn of its own: what the
// first action puts on the next turn (a repaint, a timer) runs before the second.
TEST(AfterFirstScreen, WaitsForTheFirstScreenThenRunsOneActionATurn) {
    QWidget window;
    window.resize(100, 100);
    auto* gate = new AfterFirstScreen(&window, 60000);
    std::string ran;
    gate->add([&] {
        ran += "a";
        QTimer::singleShot(0, [&] { ran += "+"; });
    });
    gate->add([&] { ran += "b"; });
    window.show();
    QTest::qWait(100);
    EXPECT_EQ(ran, "") << "painted, but the first screen is not up";

    gate->open();
    EXPECT_EQ(ran, "") << "never inside the call that opens it";
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() == 3; }, 2000));
    EXPECT_EQ(ran, "a+b");

    gate->add([&] { ran += "c"; });  // once open, on a later turn
    EXPECT_EQ(ran, "a+b");
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran.size() == 4; }, 2000));
    gate->open();  // again: nothing runs twice
    QTest::qWait(20);
    EXPECT_EQ(ran, "a+bc");
}

// A launch whose first screen never comes (no catalogue) still runs them, after the first paint.
TEST(AfterFirstScreen, RunsAnywayAWhileAfterTheFirstPaint) {
    QWidget window;
    window.resize(100, 100);
    auto* gate = new AfterFirstScreen(&window, 50);
    bool ran = false;
    gate->add([&] { ran = true; });
    QTest::qWait(150);
    EXPECT_FALSE(ran) << "no paint yet";
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 3000));
    EXPECT_TRUE(gate->isOpen());
}

}  // namespace
}  // namespace tessary
