/*
 * Checks the double-coins countdown of two result buttons against a server clock and a timer loop
 * that the tests move by hand. A test stores an expiration on the user, builds a clip, puts it on
 * the stage and reads the clip's own text field. Adding the clip starts the count, a tick rewrites
 * the text from the clock, and reaching zero or leaving the stage ends the count for good.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/display/TextField.h"
#include "results/GoldRushNextButton.h"
#include "results/GoldRushNextChallengeButton.h"
#include "results/ResultFixture.h"

namespace qx {
namespace {

class GoldRushButtonsTest : public test::ResultFixture {
protected:
    // The cast cuts the expiration to whole seconds, so a fraction in secondsLeft would be lost; a
    // test that needs part of a second moves the server clock instead.
    void endsIn(double secondsLeft) {
        user->updateWithObject(Value::object({{"goldRushExpiration", static_cast<int>(NOW + secondsLeft)}}), false);
    }
    static std::string countdown(const GoldRushCountdownButton& button) {
        auto field = button.countdownField();
        return field ? field->text() : "<no field>";
    }
};

TEST_F(GoldRushButtonsTest, BothClipsCountDownInTheirOwnFieldFromTheFirstAddition) {
    endsIn(75 * 60 + 3);
    auto footer = std::make_shared<GoldRushNextButton>();
    auto pair = std::make_shared<GoldRushNextChallengeButton>();
    ASSERT_TRUE(footer->countdownField());
    ASSERT_TRUE(pair->countdownField());
    EXPECT_TRUE(footer->view()->getDescendant("button.text"));
    EXPECT_TRUE(footer->view()->getDescendant("button.icon"));
    EXPECT_TRUE(pair->view()->getDescendant("homeButton"));
    EXPECT_TRUE(pair->view()->getDescendant("nextChallengeButton.text"));
    const std::string before = countdown(*footer);
    EXPECT_FALSE(footer->isCounting()) << "nothing counts off the stage";

    stage->addChild(footer);
    stage->addChild(pair);
    EXPECT_EQ(countdown(*footer), "Double coins end in 75m 3s");
    EXPECT_EQ(countdown(*pair), "Double coins end in 75m 3s");
    loop().advance(1000);
    EXPECT_EQ(countdown(*footer), "Double coins end in 75m 2s");
    // Each tick reads the server clock afresh: a jump of the clock shows at the next tick.
    TimeUtil::setServerTime(NOW + 1 + 15 * 60);
    // The end is 75 * 60 + 3 = 4503 s after NOW and the clock now stands at 901 s, which leaves
    // 3602; one more second gives 3601, shown as 60m 1s because minutes do not roll over into
    // hours.
    loop().advance(1000);
    EXPECT_EQ(countdown(*pair), "Double coins end in 60m 1s");
    EXPECT_TRUE(pair->isCounting());
}

TEST_F(GoldRushButtonsTest, UnderOneSecondLeftShowsZeroAndStopsTheTimer) {
    endsIn(1);
    TimeUtil::setServerTime(NOW + 0.6);  // 0.4 s left
    auto footer = std::make_shared<GoldRushNextButton>();
    stage->addChild(footer);
    EXPECT_EQ(countdown(*footer), "Double coins end in 0m 0s");
    EXPECT_FALSE(footer->isCounting());
    // Turning the clock back puts well over a minute before the end again, so a timer still
    // running would change the text.
    TimeUtil::setServerTime(NOW - 100);
    loop().advance(5000);
    EXPECT_EQ(countdown(*footer), "Double coins end in 0m 0s") << "stopped for good";
}

TEST_F(GoldRushButtonsTest, AnEndPassedWhileTimersWerePausedStopsAtTheNextTick) {
    endsIn(10);
    auto pair = std::make_shared<GoldRushNextChallengeButton>();
    stage->addChild(pair);
    EXPECT_EQ(countdown(*pair), "Double coins end in 0m 10s");
    // The end is now 3590 s in the past; the text must stop at zero and not show a negative time.
    TimeUtil::setServerTime(NOW + 3600);
    loop().advance(1000);
    EXPECT_EQ(countdown(*pair), "Double coins end in 0m 0s");
    EXPECT_FALSE(pair->isCounting());
}

TEST_F(GoldRushButtonsTest, TakenOffTheStageAndPutBackItNeverCountsAgain) {
    endsIn(120);
    auto footer = std::make_shared<GoldRushNextButton>();
    stage->addChild(footer);
    loop().advance(1000);
    EXPECT_EQ(countdown(*footer), "Double coins end in 1m 59s");
    stage->removeChild(footer);
    EXPECT_FALSE(footer->isCounting());
    stage->addChild(footer);
    // Neither the second addition nor this direct call may start the count again.
    footer->startCountdown();
    loop().advance(3000);
    EXPECT_FALSE(footer->isCounting());
    EXPECT_EQ(countdown(*footer), "Double coins end in 1m 59s") << "keeps its last text";
}

TEST_F(GoldRushButtonsTest, ABuiltClipThatLeavesWithoutCountingHoldsNoTimer) {
    endsIn(120);
    {
        auto footer = std::make_shared<GoldRushNextButton>();
        stage->addChild(footer);
        stage->removeChild(footer);
    }
    loop().advance(5000);  // the timer died with the clip
    SUCCEED();
}

}  // namespace
}  // namespace qx
