/*
 * Checks three small pieces of the home screen on a stage driven by virtual time: a badge tooltip
 * under a label, the intro reveal over a container, and the shop tip. A case starts something,
 * advances the loop by a chosen number of milliseconds and then looks at the display tree and the
 * returned future. The waits are picked to fall just before or just after a limit, so changing one
 * step shifts what later checks in the same case see. The reveal also needs its enter-frame
 * handler called by hand, because time alone does not start it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "home/FTUEShopTip.h"
#include "home/HomeFixture.h"
#include "home/HomeScreenTransition.h"
#include "home/PvpListNotification.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace qx {
namespace {

// A badge under a label of a small parent on the stage, on virtual time.
class PvpListNotificationTest : public test::HomeFixture {
protected:
    // The label covers x 200 to 300 and y 100 to 130 in the parent, and the position checks below
    // are worked out from these numbers.
    PvpListNotificationTest() {
        stage->addChild(parent);
        label->graphics().beginFill(0);
        label->graphics().drawRect(0, 0, 100, 30);
        label->graphics().endFill();
        label->setX(200);
        label->setY(100);
        parent->addChild(label);
    }
    // Steps of 50 ms let tweens and timers run in between. A total that is not a multiple of 50 is
    // rounded up, so 120 would advance 150.
    void ms(double total) {
        for (double t = 0; t < total; t += 50) loop().advance(50);
    }
    // Reads the current tooltip without a null check, so call it only after a play and before the
    // tooltip is gone.
    std::shared_ptr<TextField> field() const { return badge.tooltip()->getDescendantAs<TextField>("textfield"); }

    std::shared_ptr<Sprite> parent = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> label = std::make_shared<Sprite>();
    PvpListNotification badge{"HomeScreen_ShopTooltip"};
};

TEST_F(PvpListNotificationTest, APlayAgainRestartsTheTimeAndOnlyItsFutureSucceeds) {
    FuturePtr first = badge.play(label, "New!");
    ASSERT_TRUE(badge.tooltip());
    EXPECT_EQ(badge.tooltip()->parent(), parent.get());
    // The tooltip is centred under the label: 200 + 100 / 2 = 250.
    EXPECT_DOUBLE_EQ(badge.tooltip()->x(), 250);
    EXPECT_DOUBLE_EQ(badge.tooltip()->y(), 100 + 30 + 40);
    ms(3000);
    const MovieClipPtr tooltip = badge.tooltip();
    FuturePtr second = badge.play(label, "New!");
    EXPECT_EQ(badge.tooltip(), tooltip) << "one tooltip";
    // Now 8 s after the first play but only 5 s after the second. The first play's 5.5 s are over,
    // so still playing shows that the time was restarted.
    ms(5000);
    EXPECT_TRUE(badge.isPlaying());
    EXPECT_FALSE(second->isComplete());
    // It bobs within 10 units above its place.
    EXPECT_GE(tooltip->y(), 160 - 1e-6);
    EXPECT_LE(tooltip->y(), 170 + 1e-6);
    // 5000 + 600 = 5600 ms after the second play, just past its 5.5 s. The future has succeeded,
    // but the tooltip stays on the stage while it fades.
    ms(600);
    EXPECT_TRUE(second->isSuccess()) << "5.5 s after the second play";
    EXPECT_FALSE(first->isComplete()) << "a replaced future never completes";
    EXPECT_FALSE(badge.isPlaying()) << "fading";
    EXPECT_EQ(badge.tooltip(), tooltip);
    // The fade has to finish within these 900 ms, after which the badge lets go of the tooltip and
    // it leaves its parent.
    ms(900);
    EXPECT_FALSE(badge.tooltip());
    EXPECT_FALSE(tooltip->parent());
}

TEST_F(PvpListNotificationTest, ClearEndsAtOnceAndAPlayDuringTheFadeComesBackOpaque) {
    FuturePtr played = badge.play(label, "New!");
    const MovieClipPtr tooltip = badge.tooltip();
    badge.clear();
    EXPECT_TRUE(played->isSuccess());
    EXPECT_FALSE(tooltip->parent());
    EXPECT_FALSE(badge.isPlaying());
    badge.clear();  // nothing more
    badge.play(label, "New!");
    EXPECT_NE(badge.tooltip(), tooltip) << "a fresh tooltip";
    // 5900 ms is past the 5.5 s of showing and short of the end of the fade, so the tooltip still
    // exists with its alpha below 1.
    ms(5900);
    ASSERT_TRUE(badge.tooltip());
    EXPECT_LT(badge.tooltip()->alpha(), 1);
    FuturePtr again = badge.play(label, "New!");
    EXPECT_DOUBLE_EQ(badge.tooltip()->alpha(), 1);
    EXPECT_TRUE(badge.isPlaying());
    // Had the earlier fade gone on, it would have removed the tooltip by now, so this shows that
    // the new play cancelled it.
    ms(2000);
    EXPECT_TRUE(badge.tooltip() && badge.tooltip()->visible());
    EXPECT_FALSE(again->isComplete());
}

TEST_F(PvpListNotificationTest, TextsOverTenCharactersWrapInAFortyUnitField) {
    badge.play(label, "0123456789");
    EXPECT_FALSE(field()->wordWrap());
    EXPECT_EQ(field()->autoSize(), TextAutoSize::Center);
    // Clearing drops the tooltip, so the eleven-character text is laid out in a new one and not in
    // a field set up for ten.
    badge.clear();
    badge.play(label, "0123456789A");
    EXPECT_TRUE(field()->wordWrap());
    EXPECT_TRUE(field()->multiline());
    EXPECT_DOUBLE_EQ(field()->height(), 40);
    EXPECT_EQ(field()->text(), "0123456789A");
}

// --- The intro reveal

class HomeScreenTransitionTest : public test::HomeFixture {
protected:
    HomeScreenTransitionTest() { stage->addChild(container); }
    // Stands in for the stage's frame event, so a case decides exactly when the reveal may begin
    // to play.
    void frame() { reveal.onEnterFrame(); }

    std::shared_ptr<Sprite> container = std::make_shared<Sprite>();
    HomeScreenTransition reveal{*container};
};

TEST_F(HomeScreenTransitionTest, TheStatesMoveInEitherOrderAndPlayOnlyOnAFrame) {
    using T = HomeScreenTransition;
    // Here the data arrives before the start; the second reveal below takes the other order. Both
    // must end in READY_TO_PLAY.
    reveal.readyForTransition();
    reveal.updateTransitionState(T::TRANSITION_STATE_DATA_RECEIVED);
    reveal.updateTransitionState(T::TRANSITION_STATE_DATA_RECEIVED);
    EXPECT_EQ(reveal.transitionState(), T::TRANSITION_STATE_DATA_RECEIVED);
    FuturePtr done = reveal.startTransition();
    EXPECT_EQ(reveal.transitionState(), T::TRANSITION_STATE_READY_TO_PLAY);
    // DONE is reached when the reveal begins to play, not when it ends; the future succeeds only
    // later.
    frame();
    EXPECT_EQ(reveal.transitionState(), T::TRANSITION_STATE_DONE);
    // Late data must not pull a finished state back, or the reveal could play again.
    reveal.updateTransitionState(T::TRANSITION_STATE_DATA_RECEIVED);
    EXPECT_EQ(reveal.transitionState(), T::TRANSITION_STATE_DONE);
    // Kept in a local because the container is empty once the reveal has ended.
    const auto cover = reveal.introAnimationForeground();
    loop().advance(250);
    EXPECT_NEAR(cover->alpha(), 0.5, 0.05);
    // 250 + 1800 = 2050 ms of play is enough for the whole reveal, which then takes its mask and
    // children off the container.
    loop().advance(1800);
    EXPECT_TRUE(done->isSuccess());
    EXPECT_EQ(container->mask(), nullptr);
    EXPECT_EQ(container->numChildren(), 0);

    HomeScreenTransition other{*container};
    other.readyForTransition();
    FuturePtr second = other.startTransition();
    EXPECT_EQ(other.transitionState(), T::TRANSITION_STATE_PRELOADER_ANIMATION_DONE);
    other.updateTransitionState(T::TRANSITION_STATE_DATA_RECEIVED);
    EXPECT_EQ(other.transitionState(), T::TRANSITION_STATE_READY_TO_PLAY);
}

TEST_F(HomeScreenTransitionTest, LeavingDuringTheGrowthEndsItAtOnce) {
    reveal.readyForTransition();
    reveal.updateTransitionState(HomeScreenTransition::TRANSITION_STATE_DATA_RECEIVED);
    FuturePtr done = reveal.startTransition();
    frame();
    // Half way through the roughly two seconds of play, so destroy() has a live mask and children
    // to take away.
    loop().advance(1000);
    EXPECT_FALSE(done->isComplete());
    reveal.destroy();
    EXPECT_TRUE(done->isSuccess());
    EXPECT_EQ(container->mask(), nullptr);
    EXPECT_EQ(container->numChildren(), 0);
    EXPECT_FALSE(reveal.isTransitionPending());
}

TEST_F(HomeScreenTransitionTest, WithoutDataTheRevealPlaysFiveSecondsAfterTheIntro) {
    reveal.readyForTransition();
    FuturePtr done = reveal.startTransition();
    // 4900 ms is just short of the five-second wait, so the frame that follows must change
    // nothing. Another 200 ms makes 5100 and the next frame plays.
    loop().advance(4900);
    frame();
    EXPECT_EQ(reveal.transitionState(), HomeScreenTransition::TRANSITION_STATE_PRELOADER_ANIMATION_DONE);
    loop().advance(200);
    frame();
    EXPECT_EQ(reveal.transitionState(), HomeScreenTransition::TRANSITION_STATE_DONE);
    loop().advance(2100);
    EXPECT_TRUE(done->isSuccess());
    EXPECT_EQ(container->numChildren(), 0);
}

// --- The shop tip

class FTUEShopTipTest : public test::HomeFixture {
protected:
    explicit FTUEShopTipTest(const std::string& device = "iphone") : HomeFixture(device) {}
};

TEST_F(FTUEShopTipTest, EveryTapOnItCompletesItOnce) {
    auto tip = std::make_shared<FTUEShopTip>();
    stage->addChild(tip);
    int completions = 0;
    ScopedConnection counted = tip->complete.add([&] { ++completions; });
    EXPECT_EQ(tip->art()->getDescendantAs<TextField>("continueButton")->text(), "Continue");
    // The click goes to a child of the art, yet the tip counts it, so a tap anywhere on the art
    // will do. A second tap completes again, giving 2.
    tip->art()->getDescendant("mainText")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(completions, 1);
    tip->art()->getDescendant("continueButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(completions, 2);
    tip->destroy();
    EXPECT_FALSE(tip->parent());
    // After destroy() a click on the tip itself must no longer reach the listener, so the count
    // stays at 2.
    tip->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    EXPECT_EQ(completions, 2);
}

class FTUEShopTipOnIPadTest : public FTUEShopTipTest {
protected:
    FTUEShopTipOnIPadTest() : FTUEShopTipTest("ipad") {}
};

TEST_F(FTUEShopTipOnIPadTest, TheScreenBesideAndBelowTheArtIsCovered) {
    auto tip = std::make_shared<FTUEShopTip>();
    stage->addChild(tip);
    // The bounds take in the art and what covers the screen around it. They must match the stage
    // to within one unit, while the art itself stays centred.
    const Rectangle bounds = tip->getBounds(stage.get());
    EXPECT_NEAR(bounds.x, 0, 1);
    EXPECT_NEAR(bounds.width, stage->stageWidth(), 1);
    EXPECT_NEAR(bounds.height, stage->stageHeight(), 1);
    EXPECT_NEAR(tip->art()->x(), (stage->stageWidth() - tip->art()->width()) / 2, 1e-6);
}

}  // namespace
}  // namespace qx
