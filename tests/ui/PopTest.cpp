/*
 * Checks the pop animation, which swings the drawn scale of a widget while its geometry stays put.
 * The scale lives in a LayerEffect installed as the widget's graphics effect, and the tests read
 * either that effect or grabbed pixels. Time is mostly set by hand on a paused animation, so the
 * results do not depend on the clock.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <algorithm>

#include "tests/ui/InkBounds.h"
#include "Utilities/Extentions/LayerEffect.h"
#include "Utilities/Extentions/Pop.h"

namespace tessary {
namespace {

class PopFixture : public ::testing::Test {
protected:
    PopFixture() {
        parent.resize(200, 200);
        parent.setStyleSheet(QStringLiteral("background: white"));
        child = new QWidget(&parent);
        child->setStyleSheet(QStringLiteral("background: red"));
        child->setAutoFillBackground(true);
        child->setGeometry(80, 80, 40, 40);
    }
    QWidget parent;
    QWidget* child;
};

TEST_F(PopFixture, SwingsAddedToTheScaleAndLeavesTheGeometryAlone) {
    QVariantAnimation* animation = pop(child);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->duration(), 800);
    // The values are added to a scale of 1, so the swing peaks at 1.2, dips to 0.8 and ends on 0,
    // back at the widget's own size.
    const QVariantAnimation::KeyValues expected{{0.0, 0.0}, {0.25, 0.2}, {0.5, -0.2}, {0.75, 0.2}, {1.0, 0.0}};
    EXPECT_EQ(animation->keyValues(), expected);
    // Ease-out: ahead of linear half way through, never past the end.
    EXPECT_GT(animation->easingCurve().valueForProgress(0.5), 0.6);
    EXPECT_NEAR(animation->easingCurve().valueForProgress(1.0), 1.0, 1e-9);

    auto* effect = qobject_cast<LayerEffect*>(child->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    animation->pause();
    double highest = 1, lowest = 1;
    // Stops short of 800, since reaching the end completes the animation; that step is checked
    // separately below.
    for (int t = 0; t <= 790; t += 5) {
        animation->setCurrentTime(t);
        highest = std::max(highest, effect->presentationScale());
        lowest = std::min(lowest, effect->presentationScale());
        EXPECT_EQ(child->geometry(), QRect(80, 80, 40, 40));
        EXPECT_EQ(effect->scale(), 1.0);
    }
    EXPECT_NEAR(highest, 1.2, 0.01);
    EXPECT_NEAR(lowest, 0.8, 0.01);

    QPointer<QVariantAnimation> watched(animation);
    animation->setCurrentTime(800);  // completes
    EXPECT_EQ(effect->presentationScale(), 1.0);
    EXPECT_EQ(child->geometry(), QRect(80, 80, 40, 40));
    // No event loop is running, so deferred deletions have to be flushed by hand before the
    // pointer can clear.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull()) << "removed on completion";
}

TEST_F(PopFixture, ASecondCallRestartsInsteadOfStacking) {
    QPointer<QVariantAnimation> first(pop(child));
    first->pause();
    first->setCurrentTime(300);
    QVariantAnimation* second = pop(child);
    // Nothing was flushed here, so the first animation must be gone by the time the second call
    // returns, not merely scheduled for deletion.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(second->currentTime(), 0);
    EXPECT_EQ(second->state(), QAbstractAnimation::Running);
    EXPECT_EQ(child->graphicsEffect()->findChildren<QVariantAnimation*>().size(), 1);
}

TEST_F(PopFixture, TheScaleIsDrawnAboutTheCentre) {
    parent.show();
    const QPoint justOutside(77, 100);  // 3 points left of the child
    EXPECT_EQ(parent.grab().toImage().pixelColor(justOutside), QColor(Qt::white));
    LayerEffect::forWidget(child)->setAdditiveScale(0.2);  // 48 wide about the same centre
    const QImage scaled = parent.grab().toImage();
    EXPECT_EQ(scaled.pixelColor(justOutside), QColor(Qt::red));
    // The child spans 80 to 120 about a centre of 100; 40 * 1.2 = 48 reaches 24 each way, from 76
    // to 124, which covers x = 77.
    EXPECT_EQ(testing::inkBounds(scaled, Qt::white), QRect(76, 76, 48, 48));
}

TEST_F(PopFixture, AWidgetWithAnotherEffectKeepsIt) {
    auto* fade = new QGraphicsOpacityEffect;
    child->setGraphicsEffect(fade);
    // Callers have to expect null: the effect already in place wins and no animation is made.
    EXPECT_EQ(pop(child), nullptr);
    EXPECT_EQ(child->graphicsEffect(), fade);
}

}  // namespace
}  // namespace tessary
