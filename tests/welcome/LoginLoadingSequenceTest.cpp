/*
 * Plays the three loading sequences frame by frame and checks which scene runs, what text stands
 * beside it and when another screen may take over. A sequence starts its scenes one after the
 * other and counts them as started steps. A request for the home screen waits for the end of the
 * running scene, while a direct call to prepare for the transition out stops the scenes and drops
 * those waiting. The last scene repeats until something ends the sequence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "welcome/ExistingUserLoadingScreen.h"
#include "welcome/NewUserLoadingScreen.h"
#include "welcome/ReturningUserLoadingScreen.h"
#include "welcome/WelcomeFixture.h"

namespace qx {
namespace {

using test::AfterWelcomeScreen;

class LoginLoadingSequenceTest : public test::WelcomeFixture {
protected:
    template <class T>
    std::shared_ptr<T> showSequence() {
        auto sequence = std::make_shared<T>();
        manager->setCurrentScreen(sequence, false, 0);
        return sequence;
    }
    // Gives null when the view has no such child or the child is not a movie clip; the tests use
    // the result directly, so names must match the view's children.
    static std::shared_ptr<MovieClip> sceneOf(const SimpleWelcomeBaseLoadingScreen& s, const std::string& name) {
        return std::dynamic_pointer_cast<MovieClip>(s.view()->getChildByName(name));
    }
    static std::shared_ptr<TextField> stepText(const SimpleWelcomeBaseLoadingScreen& s) {
        return s.view()->getDescendantAs<TextField>("loadingTextAnimation.textMC.textfield");
    }
    static std::shared_ptr<TextField> extraText(const SimpleWelcomeBaseLoadingScreen& s) {
        return s.view()->getDescendantAs<TextField>("extraText");
    }
};

TEST_F(LoginLoadingSequenceTest, EachSequenceListsItsScenesAndHidesTheOtherFirstScene) {
    struct Case {
        std::shared_ptr<SimpleWelcomeBaseLoadingScreen> screen;
        std::string page, shownFirst, hiddenFirst, firstText;
        std::size_t steps;
    };
    const std::vector<Case> cases = {
        {std::make_shared<ExistingUserLoadingScreen>(), "existing user loading", "accountAnimation",
         "assembleProfileAnimation", "LOADING_YOUR_PROFILE", 6},
        {std::make_shared<NewUserLoadingScreen>(), "new user loading", "assembleProfileAnimation", "accountAnimation",
         "CREATING_YOUR_PROFILE", 5},
        {std::make_shared<ReturningUserLoadingScreen>(), "returning user loading", "accountAnimation",
         "assembleProfileAnimation", "RETRIEVING_YOUR_PROGRESS_FROM_QUAVIX", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        // The cast to a reference throws when a screen does not implement the tracking interface,
        // which fails the test.
        EXPECT_EQ(dynamic_cast<IPageTracking&>(*c.screen).getTrackingName(), c.page);
        EXPECT_EQ(c.screen->stepCount(), c.steps);
        // These three checks run before the screen is shown, so the hidden state has to be set up
        // by the constructor.
        EXPECT_FALSE(sceneOf(*c.screen, c.hiddenFirst)->visible());
        EXPECT_FALSE(stepText(*c.screen)->visible());
        EXPECT_FALSE(extraText(*c.screen)->visible());
        manager->setCurrentScreen(c.screen);
        EXPECT_EQ(stage->color(), 0x2DA8F8u);
        ASSERT_TRUE(runFramesUntil([&] { return c.screen->startedSteps() == 1; }));
        EXPECT_EQ(stepText(*c.screen)->text(), c.firstText);
        EXPECT_TRUE(sceneOf(*c.screen, c.shownFirst)->isPlaying());
        // A started scene plays from frame 2; frame 1 is where a scene rests that has not been
        // started.
        EXPECT_EQ(sceneOf(*c.screen, c.shownFirst)->currentFrame(), 2);
        EXPECT_FALSE(sceneOf(*c.screen, c.hiddenFirst)->visible());
    }
}

TEST_F(LoginLoadingSequenceTest, AHomeMoveDuringTheFirstSceneWaitsForItsLastFrameAndLaterScenesNeverPlay) {
    auto sequence = showSequence<ExistingUserLoadingScreen>();
    auto first = sceneOf(*sequence, "accountAnimation");
    auto second = sceneOf(*sequence, "gatheringPlayersAnimation");
    // Asked during the fade-in: served at the end of the first scene.
    auto home = std::make_shared<AfterWelcomeScreen>();
    manager->setCurrentScreen(home);
    EXPECT_EQ(manager->getCurrentScreen(), sequence);
    // The value -1 means that home has not come yet. The frame is noted at the first look after
    // the switch, and the wait ends there.
    int frameWhenHomeCame = -1;
    ASSERT_TRUE(runFramesUntil([&] {
        if (manager->getCurrentScreen() == home && frameWhenHomeCame < 0) frameWhenHomeCame = first->currentFrame();
        return frameWhenHomeCame >= 0;
    }));
    EXPECT_EQ(frameWhenHomeCame, first->totalFrames());
    EXPECT_EQ(manager->historySize(), 0u);  // the sequence is not kept
    // Time for a second scene to start if the sequence were still running; it must stay on frame
    // 1.
    runFrames(200);
    EXPECT_EQ(second->currentFrame(), 1);
    EXPECT_FALSE(second->isPlaying());
    EXPECT_EQ(sequence->startedSteps(), 1u);
}

TEST_F(LoginLoadingSequenceTest, TheLastSceneLoopsWithThePatienceTextAndServesAWaiterAtThePassEnd) {
    auto sequence = showSequence<ReturningUserLoadingScreen>();
    auto last = sceneOf(*sequence, "recordsAnimation");
    // The larger frame limit is needed because the three earlier scenes have to play through
    // before the patience text appears.
    ASSERT_TRUE(runFramesUntil([&] { return extraText(*sequence)->visible(); }, 5000));
    EXPECT_EQ(sequence->startedSteps(), 4u);
    EXPECT_EQ(extraText(*sequence)->text(), "PLEASE_BE_PATIENT_THESE_THINGS_TAKE_TIME");
    // The middle of the 640 wide canvas; the earlier scenes end at -100, beyond its left edge.
    EXPECT_DOUBLE_EQ(last->x(), 320);
    EXPECT_TRUE(last->isPlaying());  // played again from frame 2
    // The earlier scenes left to the left, faded out.
    runFrames(60);
    EXPECT_DOUBLE_EQ(sceneOf(*sequence, "accountAnimation")->x(), -100);
    EXPECT_DOUBLE_EQ(sceneOf(*sequence, "accountAnimation")->alpha(), 0);

    std::vector<int> served;
    sequence->onCompletedNextSubAnimation([&] { served.push_back(last->currentFrame()); });
    sequence->onCompletedNextSubAnimation([&] { served.push_back(-1); });
    ASSERT_TRUE(runFramesUntil([&] { return !served.empty(); }));
    // Both waiters are called in the order they were added and at the same pass end: the first
    // notes the last frame, the second its marker -1.
    EXPECT_EQ(served, (std::vector<int>{last->totalFrames(), -1}));
    EXPECT_TRUE(last->isPlaying());
}

TEST_F(LoginLoadingSequenceTest, AWelcomeSideScreenReplacesTheSequenceAtOnceAndDropsWaiters) {
    auto sequence = showSequence<NewUserLoadingScreen>();
    runFrames(50);
    bool served = false;
    sequence->onCompletedNextSubAnimation([&] { served = true; });
    // Called directly here, without a new screen, to check the sequence's own part of the change.
    sequence->prepareForTransitionOut();
    runFrames(400);
    EXPECT_FALSE(served);
    for (const char* name : {"assembleProfileAnimation", "coinStackingAnimation"})
        EXPECT_FALSE(sceneOf(*sequence, name)->isPlaying()) << name;
    // The scenes waiting outside the canvas are hidden for the transition.
    EXPECT_FALSE(sceneOf(*sequence, "speakerAnimation")->visible());
    EXPECT_TRUE(sequence->view()->getChildByName("background")->visible());
}

}  // namespace
}  // namespace qx
