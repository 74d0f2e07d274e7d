/*
 * Exercises the screen manager against a live stage: the order of its signals, which screens it
 * records or destroys when they leave, and which changes wait or are dropped. A test asks the
 * manager for a change, moves the loop on so that an animated transition can finish, then compares
 * the shared log, the history size and the current screen. The log gathers screen callbacks and
 * manager signals in one sequence, so an expected list checks order as well as content. Clearing
 * it separates the setup from the step under test. In setCurrentScreen the second argument asks to
 * keep the screen being left and the third picks the transition.
 */
#include <gtest/gtest.h>

#include "platform/display/Stage.h"
#include "ui/navigation/ScreenManagerFixture.h"
#include "ui/popups/OneButtonPopup.h"
#include "ui/screens/transitions/ScreenAnimator.h"

namespace qx::test {
namespace {

using Strings = std::vector<std::string>;
constexpr int SCREEN_MANAGER_PUSH = ScreenAnimator::TRANSITION_PUSH;
constexpr int SLIDE = ScreenAnimator::TRANSITION_SLIDE;

// GoogleTest builds a new fixture object for each test, so history, log and current screen don't
// carry over from one test to the next.
class ScreenManagerTest : public ScreenManagerFixture {};

TEST_F(ScreenManagerTest, LayersStandAboveWhatTheStageHeldAtItsBottom) {
    // Five manager layers plus the one child already there. The assertion stops the test before
    // the indexed reads if the count differs.
    ASSERT_EQ(stage->numChildren(), 6);
    EXPECT_EQ(stage->getChildAt(0), bottom);
    EXPECT_EQ(stage->getChildAt(1), manager->currentScreenLayer());
    EXPECT_EQ(stage->getChildAt(2), manager->overlayLayer());
    EXPECT_EQ(stage->getChildAt(3), manager->loadingScreenLayer());
    EXPECT_EQ(stage->getChildAt(4), manager->getPopupLayer());
    EXPECT_EQ(stage->getChildAt(5), manager->notificationLayer());
    EXPECT_EQ(IScreenManager::installed(), manager.get());
    EXPECT_EQ(IScreenChangeSource::installed(), manager.get());
}

TEST_F(ScreenManagerTest, ACutSignalsTheTransitionBeforeThePageViewAndAnAnimationAfterIt) {
    auto a = screen("a");
    manager->setCurrentScreen(a);
    // Counted before the full comparison: one cut dispatches one event.
    EXPECT_EQ(entries("event").size(), 1u);
    // A cut completes inside the call: the event and the signal come before the page view.
    EXPECT_EQ(log, (Strings{"willChange:a", "a.in", "event:transition_complete(viewed )",
                            "transitionComplete(viewed )", "a.complete", "hasChanged(viewed a)"}));
    log.clear();
    // A different class from a, because another instance of the current screen's class would be
    // ignored.
    auto b = screen<ScreenB>("b");
    manager->setCurrentScreen(b, false, SCREEN_MANAGER_PUSH);
    loop().advance(1000);
    // The viewed name shows the order: here hasChanged runs first, so the completion signals
    // already report b, while in the cut above they still report an empty name. Screen a was left
    // without keep, so it is destroyed once the push has ended.
    EXPECT_EQ(log, (Strings{"willChange:b", "a.out", "b.in", "hasChanged(viewed b)",
                            "event:transition_complete(viewed b)", "transitionComplete(viewed b)", "a.destroy",
                            "b.complete"}));
    // The first page view names the placeholder's text form as its source.
    EXPECT_EQ(pageViews(), (Strings{"a<-[object Sprite]", "b<-a"}));
}

TEST_F(ScreenManagerTest, ANewInstanceOfTheCurrentClassChangesNothing) {
    auto a = screen("a");
    manager->setCurrentScreen(a);
    auto popup = std::make_shared<Sprite>();
    manager->setCurrentPopUp(popup);
    log.clear();
    // Keep and a push are both requested, yet neither takes effect: a is not recorded, no page
    // view is added and the popup stays open.
    manager->setCurrentScreen(screen("a2"), true, SCREEN_MANAGER_PUSH);
    loop().advance(1000);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(manager->getCurrentScreen(), a);
    EXPECT_EQ(manager->historySize(), 0u);
    EXPECT_EQ(manager->getCurrentPopUp(), popup);
    EXPECT_EQ(pageViews(), (Strings{"a<-[object Sprite]"}));
}

TEST_F(ScreenManagerTest, GoingHomeDestroysTheHistoryAboveHomeAndReturnsTheSameHomeBackwards) {
    manager->showPlayScreen();
    auto home = std::dynamic_pointer_cast<TestHomeScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(home);
    auto a = screen("a");
    auto b = screen<ScreenB>("b");
    auto c = screen<ScreenC>("c");
    manager->setCurrentScreen(a, false, SLIDE);  // home is kept all the same
    manager->setCurrentScreen(b, true, SCREEN_MANAGER_PUSH);
    manager->setCurrentScreen(c, true, SCREEN_MANAGER_PUSH);
    loop().advance(1000);
    // The records are home, a and b; c is current and so not among them.
    ASSERT_EQ(manager->historySize(), 3u);
    log.clear();

    manager->showPlayScreen();
    EXPECT_EQ(manager->getCurrentScreen(), home);
    // Home returns with the slide it was left with, played backwards: it starts a quarter
    // stage width to the left.
    EXPECT_EQ(home->x(), -160);
    loop().advance(1000);
    // The records above home are destroyed from the top down, b before a, before home is told it
    // will change. Screen c is still on show, so it is destroyed only after the transition
    // completes.
    EXPECT_EQ(log, (Strings{"b.destroy", "a.destroy", "willChange:home1", "c.out", "home1.in",
                            "hasChanged(viewed home1)", "event:transition_complete(viewed home1)",
                            "transitionComplete(viewed home1)", "c.destroy", "home1.complete"}));
    EXPECT_TRUE(a->destroyed && b->destroyed && c->destroyed);
    EXPECT_FALSE(home->destroyed);
    EXPECT_EQ(manager->historySize(), 0u);
    EXPECT_EQ(screensInLayer(), (Strings{"home1"}));
    // Home again with an empty history: nothing happens.
    log.clear();
    manager->showPlayScreen();
    EXPECT_TRUE(log.empty());
}

TEST_F(ScreenManagerTest, AnUnstackableScreenLeftWithKeepIsRebuiltFromItsDataOnBack) {
    manager->setCurrentScreen(screen("a"));
    auto profile = std::make_shared<TestProfileScreen>();
    profile->userId = "u7";
    manager->setCurrentScreen(profile, false, SCREEN_MANAGER_PUSH);
    loop().advance(1000);
    manager->setCurrentScreen(screen<ScreenB>("b"), true, SCREEN_MANAGER_PUSH);
    loop().advance(1000);
    // Keep was requested, but what stays in the history is the data needed to build the screen
    // again, not the instance.
    EXPECT_TRUE(profile->destroyed) << "an unstackable screen is destroyed whenever it leaves";
    // Each read of the top record builds a new instance.
    auto first = manager->getPreviousScreen();
    // Reading the top record does not remove it, so showPreviousScreen below can still use it.
    auto second = manager->getPreviousScreen();
    EXPECT_NE(first, second);

    manager->showPreviousScreen();
    auto rebuilt = std::dynamic_pointer_cast<TestProfileScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(rebuilt);
    EXPECT_NE(rebuilt, profile);
    EXPECT_EQ(rebuilt->userId, "u7");
    // Screen a was left without keep, so the profile's record was the only one and going back used
    // it up.
    EXPECT_EQ(manager->historySize(), 0u);
}

TEST_F(ScreenManagerTest, DailyBonusRecordsHomeAndIsNeverRecordedItself) {
    manager->showPlayScreen();
    auto home = manager->getCurrentScreen();
    ASSERT_TRUE(manager->showDailyBonusScreen());
    EXPECT_EQ(manager->historySize(), 1u);
    loop().advance(1000);
    auto bonus = std::dynamic_pointer_cast<TestDailyBonusScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(bonus);
    manager->setCurrentScreen(screen("a"), true, SCREEN_MANAGER_PUSH);
    loop().advance(1000);
    EXPECT_EQ(manager->historySize(), 1u) << "left with keep, the daily bonus is not recorded";
    // Not recorded does not mean destroyed here: the bonus screen is only taken off its parent.
    EXPECT_FALSE(bonus->destroyed);
    EXPECT_EQ(bonus->parent(), nullptr);

    manager->showPreviousScreen();
    // Back from a skips the bonus and lands on the home instance recorded before it.
    EXPECT_EQ(manager->getCurrentScreen(), home);
}

TEST_F(ScreenManagerTest, LeavingAWelcomeLoadingScreenForHomeWaitsForItsStepThenPushes) {
    auto loading = std::make_shared<TestLoadingStepsScreen>();
    manager->setCurrentScreen(loading);
    log.clear();
    manager->showPlayScreen();  // a cut is asked
    EXPECT_EQ(manager->getCurrentScreen(), loading);
    EXPECT_TRUE(log.empty());
    // Ending the step runs the waiting change inside this call, so the new current screen can be
    // read before the loop advances.
    loading->endStep();
    auto home = manager->getCurrentScreen();
    ASSERT_TRUE(std::dynamic_pointer_cast<TestHomeScreen>(home));
    // A push: the home screen enters from the right edge.
    EXPECT_EQ(home->x(), 640);
    loop().advance(1000);
    EXPECT_EQ(home->x(), 0);
    EXPECT_TRUE(loading->destroyed);
}

TEST_F(ScreenManagerTest, ChangesWaitingOnALoadingStepRunInOrderAndAreDroppedWhenItLeaves) {
    // Home recorded under the loading screen: going home goes back to it and also builds a new
    // home; both wait and run in that order.
    manager->showPlayScreen();
    auto firstHome = manager->getCurrentScreen();
    auto loading = std::make_shared<TestLoadingStepsScreen>();
    manager->setCurrentScreen(loading);
    manager->showPlayScreen();
    EXPECT_EQ(manager->getCurrentScreen(), loading);
    loading->endStep();
    loop().advance(1000);
    EXPECT_NE(manager->getCurrentScreen(), firstHome);
    // The first waiting change made the old home current and the second then replaced it, which
    // left it on top of the history.
    EXPECT_EQ(manager->getPreviousScreen(), firstHome);

    // A welcome screen does not wait; the change asked before it is dropped.
    auto second = std::make_shared<TestLoadingStepsScreen>();
    manager->setCurrentScreen(second);
    loop().advance(1000);
    // Waits, because the second loading screen has not ended its step.
    manager->setCurrentScreen(screen("a"));
    manager->setCurrentScreen(std::make_shared<TestWelcomeScreen>());
    EXPECT_EQ(nameOf(manager->getCurrentScreen()), "welcome");
    // The step ends after its screen has been left, so the dropped change to a must not come back.
    second->endStep();
    EXPECT_EQ(nameOf(manager->getCurrentScreen()), "welcome");
}

TEST_F(ScreenManagerTest, AnUnregisteredClassLogsAndChangesNothing) {
    manager->setCurrentScreen(screen("a"));
    log.clear();
    Logger::setClientLogSink(&clientLogs);
    EXPECT_EQ(manager->showScreen("NoSuchScreen", {}, true, SCREEN_MANAGER_PUSH), nullptr);
    // The popup call still returns a future, already failed, where showScreen returns null.
    EXPECT_EQ(manager->showPopUpWithFuture("NoSuchPopup")->isFailure(), true);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(nameOf(manager->getCurrentScreen()), "a");
    EXPECT_EQ(manager->getCurrentPopUp(), nullptr);
    // One entry per failed call, in call order. The assertion guards the indexed reads below.
    ASSERT_EQ(clientLogs.entries.size(), 2u);
    EXPECT_EQ(clientLogs.entries[0].errorId, 40000);
    EXPECT_EQ(clientLogs.entries[0].message, "no screen registered for NoSuchScreen");
    EXPECT_EQ(clientLogs.entries[1].message, "no screen registered for NoSuchPopup");
}

}  // namespace
}  // namespace qx::test
