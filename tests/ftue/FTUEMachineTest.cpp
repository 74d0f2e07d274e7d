/*
 * Drives FTUEMachine through its life: choosing the sound service, readying the services, resuming
 * at a step, changing category, completing and being destroyed. Most tests set a category and
 * status flags, make a machine, call init() and compare the current step with the one the flags
 * call for. The order matters, because init() enters the step at once and can even complete the
 * tutorial before it returns. Effects are read from the fixture's shared log, the session counter
 * and the listener counts of the quiz controller. The retry tests move the fixture's loop by
 * milliseconds instead of waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AppEntrySteps.h"
#include "ftue/FTUEMachine.h"
#include "ftue/FTUENativeSoundService.h"
#include "ftue/FTUESoundService.h"
#include "ftue/PlaylistService.h"
#include "platform/DeviceProfile.h"
#include "server/UserCounterController.h"
#include "support/CoreFixture.h"
#include "support/FakeMasteryManager.h"
#include "FTUEFixture.h"

namespace qx {
namespace {

class FTUEMachineSoundTest : public test::CoreFixture {};

// The entry's choice of the onboarding's sound service: native players on Android, the
// runtime's channels elsewhere.
TEST_F(FTUEMachineSoundTest, TheEntryChoosesTheOnboardingSoundServiceByPlatform) {
    const struct {
        const char* device;
        bool native;
    } cases[] = {{"android", true}, {"iphone", false}, {"ipad", false}, {"desktop", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        FTUEMachine::resetInstance();
        DeviceProfileScope device(DeviceProfile::named(c.device));
        // The device profile has to be in place before this step runs, and it stays in scope while
        // the chosen factory makes the service.
        AppEntrySteps::run(AppEntrySteps::SET_FTUE_SOUND_SERVICE);
        ASSERT_TRUE(FTUEMachine::soundServiceClass);
        std::unique_ptr<IFTUESoundService> service = FTUEMachine::soundServiceClass();
        // Both casts are checked, so a row proves the expected class and also rules out the other
        // one.
        EXPECT_EQ(dynamic_cast<FTUENativeSoundService*>(service.get()) != nullptr, c.native);
        EXPECT_EQ(dynamic_cast<FTUESoundService*>(service.get()) != nullptr, !c.native);
    }
}

class FTUEMachineTest : public test::FTUEFixture {
protected:
    static constexpr const char* SESSIONS = FTUEMachine::SESSIONS_COUNTER;

    int sessions() { return UserCounterController::instance().getCounterValue(SESSIONS); }
    // Looks through the whole log, so a test that runs several machines has to clear the log
    // before each one.
    bool musicStarted() const { return std::count(log.begin(), log.end(), "sound.startBgMusicIfNecessary") > 0; }

    test::FakeMasteryManager mastery;
};

// Where each category's graph resumes from the status flags, first row that holds; only a
// fresh start plays music. A selected playlist stands for one picked earlier in this machine.
TEST_F(FTUEMachineTest, EachGraphResumesAtTheFirstRowItsFlagsHold) {
    // Most rows with two flags pair the flag of the expected step with one that belongs to a later
    // row, which proves the order as well as the match. With "shuffleTipCompleted" and
    // "pickAPlaylistTipCompleted" both set, the new player lands on FTUEStateComplete and not on
    // FTUEStatePlaySecondChallenge.
    const struct {
        const char* category;
        std::vector<const char*> flags;
        bool selectedPlaylist;
        const char* step;
    } cases[] = {
        // Table A, a new player.
        {"isNewUserQX2", {"shuffleTipCompleted", "pickAPlaylistTipCompleted"}, false, "FTUEStateComplete"},
        {"isNewUserQX2", {"pickAPlaylistTipCompleted", "homeScreenTipCompleted"}, false, "FTUEStatePlaySecondChallenge"},
        {"isNewUserQX2", {"homeScreenTipCompleted", "ftueChallengeCompleted"}, false, "FTUEStatePlayFirstChallenge"},
        {"isNewUserQX2", {"ftueChallengeCompleted", "ftueQuizStarted"}, true, "FTUEStateHomeScreenTip"},
        {"isNewUserQX2", {"ftueQuizStarted", "pickedInitialPlaylists"}, true, "FTUEStatePlayQuiz"},
        {"isNewUserQX2", {"pickedInitialPlaylists"}, false, "FTUEStateNewUserPickPlaylist"},
        {"isNewUserQX2", {}, false, "FTUEStateIntro"},
        // Table A, a lapsed player of low engagement.
        {"isQX2ReturningFromQX1", {}, false, "FTUEStateDataSaved"},
        // Table B, a lapsed player of high engagement.
        {"isQX2ReturningFromQX1+xp", {"ftueChallengeCompleted"}, true, "FTUEStateCompleteWithOptions"},
        {"isQX2ReturningFromQX1+xp", {"ftueQuizStarted", "pickedInitialPlaylists"}, true, "FTUEStatePlayQuiz"},
        {"isQX2ReturningFromQX1+xp", {"pickedInitialPlaylists"}, false, "FTUEStateLapsedHighPickPlaylist"},
        {"isQX2ReturningFromQX1+xp", {}, false, "FTUEStateDataSaved"},
        // Table C, an active player.
        {"isQX2ActiveFromQX1", {"pickedInitialPlaylists", "ftueChallengeCompleted"}, false, "FTUEStateActiveShowPlaylists"},
        {"isQX2ActiveFromQX1", {}, false, "FTUEStateDataSaved"},
    };
    for (const auto& c : cases) {
        std::string trace = c.category;
        for (const char* flag : c.flags) trace += std::string(" ") + flag;
        SCOPED_TRACE(trace);
        clearFlags();
        const std::string category = c.category;
        // The "+xp" suffix exists only in this table. "isQX2ReturningFromQX1+xp" gives 500 XP and
        // is cut at the plus to "isQX2ReturningFromQX1" for setCategory; a name without a plus
        // gives 0 XP and is passed whole, since substr takes npos as the rest of the string.
        mastery.globalXp = category.find("+xp") != std::string::npos ? 500 : 0;
        setCategory(category.substr(0, category.find('+')));
        for (const char* flag : c.flags) setStatus(flag);
        log.clear();
        FTUEMachine& m = makeMachine();
        // Set before init(), which picks the step to resume at and enters it in the same call.
        if (c.selectedPlaylist) m.playlistService()->selectedPlaylist = playlist("p1");
        m.init();
        EXPECT_EQ(currentStep(), c.step);
        const bool fresh = c.flags.empty();
        EXPECT_EQ(musicStarted(), fresh);
        // Compares the uncut name, so the "+xp" rows expect the status to be absent: a returning
        // player gets it at 0 XP but not at 500.
        EXPECT_EQ(hasStatus("dontshowFastGameplayInterstitial"), category == "isNewUserQX2" ||
                                                                     category == "isQX2ReturningFromQX1");
        m.destroy();
    }
}

// The flags equal those of the table's FTUEStatePlayQuiz rows, but no playlist is selected here. A
// selection lives in the machine's playlist service and not in the flags, so a new machine has to
// fall back to the pick screen. The 500 XP puts the returning player on the high engagement graph.
TEST_F(FTUEMachineTest, ANewMachineNeverResumesAtTheQuizItHasNoPlaylistFor) {
    for (const char* category : {"isNewUserQX2", "isQX2ReturningFromQX1"}) {
        SCOPED_TRACE(category);
        clearFlags();
        mastery.globalXp = 500;
        setCategory(category);
        setStatus("ftueQuizStarted");
        setStatus("pickedInitialPlaylists");
        makeMachine().init();
        EXPECT_EQ(currentStep(), std::string(category) == "isNewUserQX2" ? "FTUEStateNewUserPickPlaylist"
                                                                          : "FTUEStateLapsedHighPickPlaylist");
        machine->destroy();
    }
}

TEST_F(FTUEMachineTest, SetUpResetsTheSessionCounterIntroducesTheMusicAndLogsEveryStepChange) {
    // Raised to 1 first, so that the 0 read after init() shows a reset and not an untouched
    // counter.
    UserCounterController::instance().incrementCounter(SESSIONS);
    makeMachine().init();
    EXPECT_EQ(sessions(), 0);
    EXPECT_EQ(log.front(), "sound.init:short");
    EXPECT_TRUE(logged("[FTUEMachine] doTransition() FTUEStateIntro"));
}

TEST_F(FTUEMachineTest, InitWithTheSameCategoryChangesNothingAndAChangeBuildsNewStepsFromTheCurrentOne) {
    FTUEMachine& m = makeMachine();
    std::vector<std::pair<State*, State*>> changes;
    m.stateChanged.add([&](State* previous, State* next) { changes.emplace_back(previous, next); });
    m.init();
    m.init();
    // The second init() adds no entry: with an unchanged category the steps are neither rebuilt
    // nor entered again.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(quiz.stateChanged.numListeners(), 1u);
    State* intro = m.currentState();

    setCategory("isQX2ActiveFromQX1");
    m.init();
    ASSERT_EQ(changes.size(), 2u);
    // The old step is compared by address only; it is not dereferenced after the category change,
    // which replaces the steps.
    EXPECT_EQ(changes[1].first, intro);
    EXPECT_EQ(currentStep(), "FTUEStateDataSaved");
    // Still one listener after three calls of init(): a rebuild must not stack a second one, or a
    // quiz change would be handled twice.
    EXPECT_EQ(quiz.stateChanged.numListeners(), 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"sound.init:short", "sound.startBgMusicIfNecessary", "sound.init:full",
                                             "sound.startBgMusicIfNecessary"}));
}

TEST_F(FTUEMachineTest, ACategoryWithoutAGraphEntersNoStep) {
    setCategory("ftueCompleted");
    UserCounterController::instance().incrementCounter(SESSIONS);
    makeMachine().init();
    EXPECT_EQ(machine->currentState(), nullptr);
    EXPECT_TRUE(logged("[FTUEMachine] no initial state"));
    // Without a graph, init() leaves the counter at 1 and adds no quiz listener; the reset belongs
    // to starting a tutorial.
    EXPECT_EQ(sessions(), 1);
    EXPECT_EQ(quiz.stateChanged.numListeners(), 0u);
}

// The arrival-event controller destroys and drops the machine inside ftueComplete, which the
// end step dispatches from inside init.
TEST_F(FTUEMachineTest, ADoneTutorialCompletesInsideInitAndSurvivesItsListenerDroppingTheMachine) {
    setStatus("shuffleTipCompleted");
    UserCounterController::instance().incrementCounter(SESSIONS);
    makeMachine();
    int completions = 0;
    machine->ftueComplete.add([&] {
        ++completions;
        EXPECT_TRUE(hasStatus("ftueCompleted"));
        EXPECT_EQ(sessions(), 0);
        // Moving the pointer out of the fixture makes this local its owner, and it is released
        // when the listener returns, while init() is still running. The machine must therefore not
        // rely on the fixture's pointer to stay alive until init() ends.
        const std::shared_ptr<FTUEMachine> dropped = std::move(machine);
        dropped->destroy();
    });
    // A weak pointer watches without owning, so expired() afterwards proves that nothing kept the
    // machine once init() returned.
    std::weak_ptr<FTUEMachine> watched = machine;
    machine->init();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(std::count(log.begin(), log.end(), "sound.destroy"));
}

TEST_F(FTUEMachineTest, ServicesAreReadyWhenTheConfigurationAndTheCatalogueAreLoaded) {
    makeMachine();
    EXPECT_FALSE(machine->servicesReady()->isComplete());
    endConfigDownload();
    EXPECT_TRUE(machine->servicesReady()->isComplete());
}

TEST_F(FTUEMachineTest, AMachineDestroyedBeforeItsServicesAreReadyIsNeverReady) {
    makeMachine();
    // The future is taken before destroy() and held here, so it can still be asked after the
    // machine has let go of its services.
    const FuturePtr ready = machine->servicesReady();
    machine->destroy();
    endConfigDownload();
    EXPECT_FALSE(ready->isComplete());
    EXPECT_EQ(machine->playlistService(), nullptr);
}

// A failed catalogue refresh is tried again after 1 s, then 2 s, until it answers.
TEST_F(FTUEMachineTest, AFailedCatalogueRefreshIsRetriedWithDoublingWaits) {
    catalogue.categoriesRefresh = Future::failed(Value("offline"));
    auto refreshes = [&] { return std::count(catalogue.refreshes.begin(), catalogue.refreshes.end(), "categories"); };
    makeMachine();
    endConfigDownload();
    EXPECT_EQ(refreshes(), 1);
    // The first refresh fails at 0 ms, so 999 ms is still too early and 1000 ms brings the second.
    // That one fails too and doubles the wait: 1999 ms more is too early, and the third comes 3000
    // ms after the start.
    loop().advance(999);
    EXPECT_EQ(refreshes(), 1);
    loop().advance(1);
    EXPECT_EQ(refreshes(), 2);
    // Cleared only after the second refresh has failed, so the third is the first to succeed and
    // makes the services ready.
    catalogue.categoriesRefresh = nullptr;
    loop().advance(1999);
    EXPECT_FALSE(machine->servicesReady()->isComplete());
    loop().advance(1);
    EXPECT_EQ(refreshes(), 3);
    EXPECT_TRUE(machine->servicesReady()->isComplete());
}

TEST_F(FTUEMachineTest, RetriesStopWithTheMachine) {
    catalogue.categoriesRefresh = Future::failed(Value("offline"));
    makeMachine();
    machine->destroy();
    // A minute is far longer than the 1 s and 2 s waits, so a retry left behind by destroy() would
    // show as a second refresh.
    loop().advance(60000);
    EXPECT_EQ(std::count(catalogue.refreshes.begin(), catalogue.refreshes.end(), "categories"), 1);
}

TEST_F(FTUEMachineTest, DestroyEndsTheQuizListenersAndTheCurrentStep) {
    setStatus("homeScreenTipCompleted");
    makeMachine().init();
    ASSERT_EQ(currentStep(), "FTUEStatePlayFirstChallenge");
    EXPECT_EQ(quiz.stateChanged.numListeners(), 1u);
    machine->destroy();
    EXPECT_EQ(quiz.stateChanged.numListeners(), 0u);
    EXPECT_EQ(machine->user(), nullptr);
    EXPECT_EQ(machine->soundService(), nullptr);
    int finished = 0;
    // Added after the first destroy(), so it hears only the second, which must do nothing on a
    // machine already destroyed.
    machine->machineFinished.add([&] { ++finished; });
    machine->destroy();
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace qx
