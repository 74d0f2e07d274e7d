/*
 * Checks the number that counts up in a text field and the high-score panel that slides in and
 * out, both against a clock moved by hand. Their steps depend on elapsed time, so the tests
 * advance the loop to just before and just after a moment and compare what is shown, played or
 * completed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/HighScoreAnimator.h"
#include "quiz/screen/TextNumberAnimator.h"
#include "support/CoreFixture.h"
#include "support/FakeSoundManager.h"
#include "support/FakeTranslationManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

class TextNumberAnimatorTest : public test::CoreFixture {
protected:
    std::shared_ptr<TextField> field = std::make_shared<TextField>();
    int callbacks = 0;
    // Declared after field, because members are initialised in order and the animator writes its
    // start value into the field on creation.
    std::shared_ptr<TextNumberAnimator> animator = TextNumberAnimator::create(field, 0, [this] { ++callbacks; });
};

TEST_F(TextNumberAnimatorTest, CountingShowsOnlyWholeNumbersAndEndsOnTheDestination) {
    EXPECT_EQ(field->text(), "0");
    animator->animateTo(5, 1);
    std::vector<std::string> seen;
    // 70 steps of 17 ms make 1190 ms, past the 1 s count. A number stays for far longer than one
    // step, so none is missed, and a fraction would show up as an extra entry.
    for (int t = 0; t < 70; ++t) {
        loop().advance(17);
        if (seen.empty() || seen.back() != field->text()) seen.push_back(field->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
    EXPECT_EQ(animator->value(), 5);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TextNumberAnimatorTest, FinishNowWritesTheEndAtOnceAndRunsTheCallbackOnce) {
    animator->animateTo(5, 1);
    loop().advance(300);
    ASSERT_NE(field->text(), "5");
    animator->finishNow();
    EXPECT_EQ(field->text(), "5");
    EXPECT_EQ(callbacks, 1);
    // Goes past the original end of the count, where a leftover step would run the callback again.
    loop().advance(2000);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TextNumberAnimatorTest, ANewCountReplacesTheRunningOneAndZeroSecondsJumps) {
    animator->animateTo(100, 1);
    loop().advance(500);
    animator->animateTo(-3, 0);
    EXPECT_EQ(field->text(), "-3");
    loop().advance(2000);
    EXPECT_EQ(field->text(), "-3") << "the replaced count must not come back";
    // Only the jump to -3 reports its end; the count it replaced never does.
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TextNumberAnimatorTest, TheFormattedChoiceGroupsDigits) {
    auto formatted = TextNumberAnimator::create(field, 12345, {}, true);
    EXPECT_EQ(field->text(), UIUtils::getFormattedNumber(12345));
    EXPECT_NE(field->text(), "12345");
}

class HighScoreAnimatorTest : public test::CoreFixture {
protected:
    HighScoreAnimatorTest() {
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        UIUtils::computeScaleRatios();
        UIUtils::setSoundManager(&sounds);
        UIUtils::setTranslationManager(&translations);
        translations.texts["NEW_HIGH_SCORE_TITLE"] = "New high score";
    }
    // UIUtils holds pointers to members of this fixture, so they are taken back before those
    // members are destroyed.
    ~HighScoreAnimatorTest() override {
        UIUtils::setSoundManager(nullptr);
        UIUtils::setTranslationManager(nullptr);
    }
    test::FakeSoundManager sounds;
    test::FakeTranslationManager translations;
    std::shared_ptr<Sprite> parent = std::make_shared<Sprite>();
    HighScoreAnimator animator;
};

TEST_F(HighScoreAnimatorTest, ThePanelRisesSoundsAt02AndTheFutureCompletesAfterAbout22Seconds) {
    bool done = false;
    animator.showHighScore(4200, parent)->onSuccess([&] { done = true; });
    const auto& panel = animator.panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parent(), parent.get());
    EXPECT_EQ(panel->getDescendantAs<TextField>("title")->text(), "New high score");
    EXPECT_EQ(panel->getDescendantAs<TextField>("score")->text(), UIUtils::getFormattedNumber(4200));
    // Starts 20 below the bottom edge, 1136 + 20 = 1156, and returns there at the end.
    EXPECT_DOUBLE_EQ(panel->y(), UIUtils::stageHeight() + 20);
    // The checks fall at 0.15 s (silent), 0.25 s (sound played), 0.7 s (panel at rest), 2.1 s
    // (still pending) and 2.3 s (done).
    loop().advance(150);
    EXPECT_TRUE(sounds.played.empty());
    loop().advance(100);
    EXPECT_EQ(sounds.played, (std::vector<std::string>{SoundBundler::SoundHighScore}));
    loop().advance(450);
    EXPECT_NEAR(panel->y(), UIUtils::stageHeight() / 2.0 - 100 * UIUtils::scaleRatio, 1);
    loop().advance(1400);  // 2.1 s
    EXPECT_FALSE(done);
    loop().advance(200);  // 2.3 s
    EXPECT_TRUE(done);
    EXPECT_NEAR(panel->y(), UIUtils::stageHeight() + 20, 1);
}

TEST_F(HighScoreAnimatorTest, CleanUpStopsEveryPendingStep) {
    bool done = false;
    animator.showHighScore(10, parent)->onSuccess([&] { done = true; });
    animator.cleanUp();
    loop().advance(3000);
    // A cleaned-up animation never completes its future, so code that waits for it does not go on.
    EXPECT_FALSE(done);
    EXPECT_TRUE(sounds.played.empty());
}

}  // namespace
}  // namespace qx
