/*
 * Walks the onboarding's state machine through its steps with recording screens and a fake quiz
 * controller. The player's category and stored statuses are set before the machine starts, because
 * they decide the step it begins at. From there endConfigDownload makes the services ready, and a
 * screen's finish or a signal from the quiz moves the machine on. Results are read from the
 * current step, the stored statuses and one shared log, whose order shows what happened before
 * what.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ftue/FTUEMachine.h"
#include "ftue/FTUEScreenKey.h"
#include "ftue/PlaylistService.h"
#include "ftue/screens/FTUEIntroPresenter.h"
#include "quiz/Genre.h"
#include "support/FakeMasteryManager.h"
#include "FTUEFixture.h"

namespace qx {
namespace {

// A screen the end step opens.
class TestCreateGameScreen : public Sprite {};

// Adds to the onboarding fixture a logged start of the machine and lookups in the log. It is also
// the base of the practice quiz tests below.
class FTUEScreenStepsTest : public test::FTUEFixture {
protected:
    FTUEScreenStepsTest() {
        // Registered under the name the end step asks for, so a test can recognise the opened
        // screen by its type.
        standIns.add<TestCreateGameScreen>("CreateGameScreen", "opponents");
        // Drops what the set-up itself logged, so that counts and positions start from the test's
        // own actions.
        log.clear();
    }
    // Starts the machine and records its step changes ("step:FTUEStateIntro") into the log.
    void start() {
        // The listener goes on between making the machine and init, since init already enters the
        // first step and that change has to reach the log too.
        makeMachine();
        machine->stateChanged.add([this](State*, State* next) { log.push_back("step:" + next->getStateName()); });
        machine->init();
    }
    void own(const std::string& id) { user->addGenre(*Genre::fromPlaylist(*playlist(id))); }
    long count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }
    // The index of the first entry, or the log's size.
    std::size_t indexOf(const std::string& entry) const {
        // In a check that one entry comes before another, a first entry that never came fails: its
        // index is the log's size, and no index is greater.
        return static_cast<std::size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
    }

    test::FakeMasteryManager mastery;
};

// A new player walks the screen steps: each shows its screen, the ones that say so get the
// machine once the services are ready, and each screen's completion moves on.
TEST_F(FTUEScreenStepsTest, TheScreenStepsShowTheirScreensAndHandTheMachineOverWhenReady) {
    // The last column tells whether the screen is handed the machine; the intro never is, even
    // though its step runs like the others.
    const struct {
        const char* step;
        const char* screen;
        bool getsMachine;
    } walk[] = {
        {"FTUEStateIntro", "FTUEIntro", false},
        {"FTUEStatePersonalizePlaylists", "FTUEPersonalizePlaylists", true},
        {"FTUEStateLoadingPlaylists", "FTUELoadingPlaylists", true},
        {"FTUEStateNewUserPickPlaylist", "FTUENewUserPickPlaylist", true},
    };
    start();
    bool ready = false;
    for (const auto& w : walk) {
        SCOPED_TRACE(w.step);
        ASSERT_EQ(currentStep(), w.step);
        test::RecordingFTUEScreenBase* screen = currentFTUEScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->name, w.screen);
        // The download ends once, at the personalize step, the first that wants the machine. Its
        // screen is already showing with 0 handovers and gets the machine when the services turn
        // ready; the two steps after it find them ready and hand over without a further signal.
        if (!ready && w.getsMachine) {
            EXPECT_EQ(screen->machineHandedOver, 0);
            endConfigDownload();
            ready = true;
        }
        // An exact count, so a second handover to the same screen fails as well.
        EXPECT_EQ(screen->machineHandedOver, w.getsMachine ? 1 : 0);
        screen->finish();
    }
    // Over the whole walk a single promo display is recorded, the one for the loading screen.
    EXPECT_EQ(promoDisplays(), (std::vector<std::string>{"ftue_tutorial/FTUEScreenKeys.LOADING_PLAYLISTS"}));
    EXPECT_EQ(currentStep(), "FTUEStatePlaylistSelected");
}

TEST_F(FTUEScreenStepsTest, TheIntroScreensGetAPresenterAndTheSecondOneThePickedPlaylist) {
    setStatus("pickedInitialPlaylists");
    start();
    ASSERT_EQ(currentStep(), "FTUEStateNewUserPickPlaylist");
    // Stands in for the player's tap. It must be set before finish, because finishing enters the
    // next step, whose presenter is built with the picked playlist.
    machine->playlistService()->selectedPlaylist = playlist("p1");
    currentFTUEScreen()->finish();
    ASSERT_EQ(currentStep(), "FTUEStatePlaylistSelected");
    auto presenter = currentFTUEScreen()->data["presenter"].as<FTUEIntroPresenter>();
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(currentFTUEScreen()->name, "FTUEIntro");
    EXPECT_TRUE(presenter->isPlaylistSelectedVersion());
    EXPECT_EQ(presenter->selectedPlaylist()->getId(), "p1");
}

// The returning category starts the machine at the data-saved screen; from there the player joins
// the intro, which carries a presenter here too.
TEST_F(FTUEScreenStepsTest, TheLapsedPlayersDataSavedScreenLeadsToTheIntro) {
    setCategory("isQX2ReturningFromQX1");
    start();
    ASSERT_EQ(currentFTUEScreen()->name, "FTUEAccountDataSaved");
    currentFTUEScreen()->finish();
    EXPECT_EQ(currentStep(), "FTUEStateIntro");
    EXPECT_NE(currentFTUEScreen()->data["presenter"].as<FTUEIntroPresenter>(), nullptr);
}

// The show-playlists screen's choice goes to the end step: only true opens the create-game
// screen, after the home screen.
TEST_F(FTUEScreenStepsTest, TheShowPlaylistsChoiceDecidesWhetherTheEndStepOpensANewGame) {
    // Both passes run on the same user and screens, so each one sets its flags again and clears
    // the host's calls; otherwise the completed status and the home screen call of the first pass
    // would count in the second.
    for (const bool playAnother : {false, true}) {
        SCOPED_TRACE(playAnother);
        clearFlags();
        setCategory("isQX2ActiveFromQX1");
        setStatus("pickedInitialPlaylists");
        host.calls.clear();
        start();
        ASSERT_EQ(currentStep(), "FTUEStateActiveShowPlaylists");
        int completions = 0;
        machine->ftueComplete.add([&] { ++completions; });
        // The choice travels as the value of the screen's completion and reaches the end step from
        // there.
        currentFTUEScreen()->finish(Value(playAnother));
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(hasStatus("ftueCompleted"));
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "mainScreenNoUpdate"), 1);
        // Works in both directions: with false the cast must give null, with true it must find the
        // create-game screen.
        EXPECT_EQ(dynamic_cast<TestCreateGameScreen*>(screens->getCurrentScreen().get()) != nullptr, playAnother);
        // Shuts this pass's machine down and puts another screen in front, so the next pass does
        // not begin with the screen this one ended on.
        machine->destroy();
        screens->showFTUEScreen(FTUEScreenKey::INTRO.toString());
    }
}

class FTUEPracticeQuizTest : public FTUEScreenStepsTest {
protected:
    // A new player resumed at the practice quiz with p1 picked.
    void startAtTheQuiz() {
        // Both statuses together make the machine resume at the quiz step. The pick is set before
        // init, because the step is entered inside init and reads it; that is why start() cannot
        // be used here.
        setStatus("ftueQuizStarted");
        setStatus("pickedInitialPlaylists");
        makeMachine();
        machine->stateChanged.add([this](State*, State* next) { log.push_back("step:" + next->getStateName()); });
        machine->playlistService()->selectedPlaylist = playlist("p1");
        machine->init();
    }
};

TEST_F(FTUEPracticeQuizTest, ThePickedPlaylistStartsThePracticeGameOnceTheServicesAreReady) {
    startAtTheQuiz();
    ASSERT_EQ(currentStep(), "FTUEStatePlayQuiz");
    // The onboarding music is stopped before the quiz step is announced as current.
    EXPECT_LT(indexOf("sound.stopBgMusic"), indexOf("step:FTUEStatePlayQuiz"));
    // Entering the step is not enough to start a game; it waits until the services are ready.
    EXPECT_EQ(count("QuizController.playPracticeMode:none"), 0);
    endConfigDownload();
    // The playlist id has to be set before the game starts, as playPracticeMode is called without
    // one.
    EXPECT_LT(indexOf("QuizController.setSelectedPlaylistId:p1"), indexOf("QuizController.playPracticeMode:none"));
    EXPECT_EQ(quiz.selectedPlaylistId, std::optional<std::string>("p1"));
    EXPECT_EQ(count("QuizController.playPracticeMode:none"), 1);
}

// The challenge counts as done only when the round's results were shown; the step ends with the
// game machine, and the VIP trial offer comes once the next step is current.
TEST_F(FTUEPracticeQuizTest, TheRoundsResultsMarkTheChallengeAndTheMachinesEndMovesOnBeforeTheVipTrial) {
    startAtTheQuiz();
    endConfigDownload();
    // A mere state change of the game must not mark the challenge.
    quiz.stateChanged.dispatch(nullptr, nullptr, nullptr);
    EXPECT_FALSE(hasStatus("ftueChallengeCompleted"));
    quiz.finished.dispatch();
    EXPECT_TRUE(hasStatus("ftueChallengeCompleted"));
    // The results set the mark but do not end the step; the game machine's end does that.
    EXPECT_EQ(currentStep(), "FTUEStatePlayQuiz");
    quiz.machineFinished.dispatch();
    EXPECT_EQ(currentStep(), "FTUEStateHomeScreenShopTip");
    EXPECT_LT(indexOf("step:FTUEStateHomeScreenShopTip"), indexOf("InterstitialController.showVIPTrialOfferInterstitial"));
    // Also shows that the offer was logged at all, which the order check alone does not, since a
    // missing entry has the log's size as its index.
    EXPECT_EQ(count("InterstitialController.showVIPTrialOfferInterstitial"), 1);
    // Signals that arrive after the step was left must do nothing: the count of offers stays at 1.
    quiz.machineFinished.dispatch();
    quiz.finished.dispatch();
    EXPECT_EQ(count("InterstitialController.showVIPTrialOfferInterstitial"), 1);
}

TEST_F(FTUEPracticeQuizTest, AGameLeftBeforeItsResultsStillEndsTheStepWithoutTheChallengeMark) {
    startAtTheQuiz();
    endConfigDownload();
    quiz.machineFinished.dispatch();
    EXPECT_EQ(currentStep(), "FTUEStateHomeScreenShopTip");
    EXPECT_FALSE(hasStatus("ftueChallengeCompleted"));
}

// A pick that left no playlist: the quiz takes the first personalized (here: owned) playlist;
// without any the step logs and moves on instead of waiting for good.
TEST_F(FTUEPracticeQuizTest, WithoutAPickedPlaylistTheQuizFallsBackOrTheStepIsSkipped) {
    // The pass without playlists comes first, because own() adds p7 to the user whom both passes
    // share.
    for (const bool owns : {false, true}) {
        SCOPED_TRACE(owns);
        clearFlags();
        setCategory("isNewUserQX2");
        setStatus("pickedInitialPlaylists");
        if (owns) own("p7");
        // Both logs are emptied for each pass, since the counts and the search for the skip
        // message would otherwise take in the pass before.
        log.clear();
        clientLogs.entries.clear();
        start();
        endConfigDownload();
        // Finishes the pick screen with no selected playlist set; the finish after it closes the
        // second intro and enters the quiz step, where the fallback is decided.
        currentFTUEScreen()->finish();
        ASSERT_EQ(currentStep(), "FTUEStatePlaylistSelected");
        currentFTUEScreen()->finish();
        if (owns) {
            EXPECT_EQ(currentStep(), "FTUEStatePlayQuiz");
            EXPECT_EQ(count("QuizController.setSelectedPlaylistId:p7"), 1);
            EXPECT_EQ(count("QuizController.playPracticeMode:none"), 1);
        } else {
            EXPECT_EQ(currentStep(), "FTUEStateHomeScreenShopTip");
            EXPECT_EQ(count("QuizController.playPracticeMode:none"), 0);
            EXPECT_TRUE(logged("no playlist for the tutorial quiz"));
        }
        machine->destroy();
        screens->showFTUEScreen(FTUEScreenKey::RETURNING_USER_DATA_SAVED.toString());
    }
}

}  // namespace
}  // namespace qx
