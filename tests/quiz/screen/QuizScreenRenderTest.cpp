/*
 * Renders the quiz screen at successive moments, once per device name, with a few expectations
 * between the pictures. The fixture builds the screen, while the test itself creates the loading
 * and mastery animators and drives them. The later pictures depend on the waits before them, so a
 * changed delay changes what they show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "quiz/screen/AnswerButtonsHelper.h"
#include "quiz/screen/MasteryAnimator.h"
#include "quiz/screen/QuizLoadingAnimator.h"
#include "quiz/screen/QuizProfilePanel.h"
#include "quiz/screen/QuizScreenFixture.h"

namespace qx {
namespace {

// Draws the loading scene and a level-up headless on each device; with QX_SCREENSHOT_DIR set
// the pictures are written there for review.
class QuizScreenRenderTest : public test::QuizScreenFixture, public ::testing::WithParamInterface<const char*> {
protected:
    QuizScreenRenderTest() : QuizScreenFixture(GetParam()) {}
    // The device is part of the name so that the two runs write different pictures, for example
    // quiz_screen_ipad_level_up.
    std::string name(const std::string& state) const { return std::string("quiz_screen_") + GetParam() + "_" + state; }
};

TEST_P(QuizScreenRenderTest, RendersTheLoadingSceneAndALevelUp) {
    mastery.item = MasteryItem(2, 98, 2, 1);
    build(true, false, "opp-1", true);
    render(name("after_init"));
    EXPECT_EQ(screen->userPanel->alpha(), 0);

    auto loading = std::make_unique<QuizLoadingAnimator>(screen, true, false);
    loading->updateLoadingProgress(1);
    seconds(2.2);
    EXPECT_TRUE(screen->loadingWheel->visible());
    EXPECT_TRUE(screen->playlistTextfield->visible());
    render(name("revealed_wheel"));

    loading->onQuizReady();
    screen->progressBarIndicator->setVisible(true);
    screen->powerUpButton->setVisible(true);
    MasteryAnimator masteryAnimator(screen, true);
    masteryAnimator.initMastery();
    masteryAnimator.increaseUserMastery(1, 1, screen->answerButtonsHelper->answerButtons().front());
    seconds(0.4);
    render(name("mastery_flight"));
    // Together with the 0.4 s above, the level-up is checked 2 s after the mastery increase.
    seconds(1.6);
    EXPECT_TRUE(masteryAnimator.levelUpStarted());
    render(name("level_up"));
}

INSTANTIATE_TEST_SUITE_P(Devices, QuizScreenRenderTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx
