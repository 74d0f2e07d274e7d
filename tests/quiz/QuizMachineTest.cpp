/*
 * Drives a QuizMachine through whole rounds, from clip download through the questions to the
 * results, with fakes around it. Tests push it forward by letting players succeed, by sending the
 * view's events and by advancing the loop's clock. They read the outcome from the state name, the
 * calls recorded by the fakes and the order of the machine's signals. A machine is built, given
 * its view and then activated, and it is destroyed before another replaces it. Two numbers recur:
 * stored answer times start from the clock less 300 ms, and the opponent's default answer is
 * stored as 1000 ms.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log/ErrorType.h"
#include "core/value/Json.h"
#include "pvp/PvPModel.h"
#include "pvp/PvPStatus.h"
#include "quiz/QuizMachine.h"
#include "quiz/QuizPresenter.h"
#include "quiz/QuizStateInit.h"
#include "quiz/QuizStateQuestion.h"
#include "quiz/QuizStateReady.h"
#include "quiz/QuizStateSetup.h"
#include "quiz/QuizStateShowResults.h"
#include "quiz/RoundData.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "app/config/GameConstants.h"
#include "playlists/MasteryRaceInfo.h"
#include "support/FakeGameHost.h"
#include "support/FakeInterstitialController.h"
#include "support/FakeMasteryManager.h"
#include "support/FakePartyService.h"
#include "support/FakeProfileController.h"
#include "support/FakePlayQuizScreen.h"
#include "support/FakeQuizController.h"
#include "support/FakeSettingsController.h"
#include "support/FakeSound.h"
#include "support/RoundScreens.h"
#include "support/ServerFixture.h"
#include "tracking/DurationTracker.h"
#include "tracking/DurationType.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

using test::RoundData;

// The signed-in player "me" against "opp". By default the opponent created the round and
// answered every question right at 1000 ms; the clips load when the test says so.
class QuizMachineTest : public test::ServerFixture {
protected:
    QuizMachineTest() {
        loop().setEpochMs(1500000000 * 1000.0);
        signIn("me", "token");
        user->updateWithObject(Value::object({{"id", "me"}}), false);
        SessionProxy::instance().setUser(user);
        UIUtils::setSettingsController(&settings);
    }
    // destroy runs here while all the members are still alive. The machine's listeners write to
    // heard, which is declared after the machine and would otherwise be destroyed before it. The
    // settings pointer is global, so it is cleared before the member it refers to goes away.
    ~QuizMachineTest() override {
        if (machine) machine->destroy();
        UIUtils::setSettingsController(nullptr);
    }

    static QuizPtr round(const std::string& creator, const std::string& state, int opponentTime = 1000) {
        std::vector<Value> questions;
        for (int i = 0; i < 5; ++i) {
            // Only a round created by "opp" comes with the opponent's answers, as its creator has
            // already played it. In a round created by "me" the questions carry no answer.
            questions.push_back(creator == "opp" ? RoundData::question("q" + std::to_string(i), RoundData::answer(opponentTime, 0))
                                                 : RoundData::question("q" + std::to_string(i)));
        }
        return std::make_shared<Quiz>(RoundData::round(creator, state, questions));
    }

    void build(QuizPtr quiz = round("opp", "secondPlayerTurn"), bool previousRound = false) {
        auto model = std::make_shared<PvPModel>();
        model->pvpStatus = std::make_shared<PvPStatus>();
        model->pvpStatus->initWithObject(Value::object({{"aId", "me"}, {"bId", "opp"}, {"pvpId", "p1"}}));
        presenter = std::make_shared<QuizPresenter>(std::move(quiz), model, previousRound);
        machine = std::make_unique<QuizMachine>(presenter);
        machine->view = view;
        // All the signals write to one list, so a test can check their order relative to each
        // other and not just how often each fired.
        machine->quizSetupComplete.add([this](bool ok) { heard.push_back(ok ? "setup:true" : "setup:false"); });
        machine->questionAnswered.add([this] { heard.push_back("answered"); });
        machine->quizFinished.add([this] { heard.push_back("finished"); });
        machine->leaveQuizResults.add([this](const std::string& type) { heard.push_back("leave:" + type); });
        machine->facebookRequestSent.add([this](const Value&) { heard.push_back("facebook"); });
    }

    void loadAllClips() {
        // Walks a copy of the list, because a success can move the machine on, and a player made
        // meanwhile could invalidate iterators into the original.
        for (const auto& player : std::vector<std::shared_ptr<test::FakeSound>>(manager->made)) player->succeed();
    }

    // The calls that start with prefix.
    static int count(const std::vector<std::string>& calls, const std::string& prefix) {
        int n = 0;
        // rfind with position 0 matches at the start only, so "showOpponentAnswer" counts both its
        // ":animated" and its ":still" calls.
        for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }

    std::string stateName() const { return machine->currentState() ? machine->currentState()->getStateName() : "none"; }
    std::size_t savedAnswers() const {
        return user->getQuizProgressWith("opp", presenter->quizModel()->getQuizUId()).size();
    }

    std::shared_ptr<User> user = std::make_shared<User>();
    test::FakeGameHost host;
    test::FakeQuizController controller;
    test::RoundScreens screens;
    test::FakeSettingsController settings;
    std::shared_ptr<test::FakeSongPlayerManager> manager = std::make_shared<test::FakeSongPlayerManager>();
    std::shared_ptr<test::FakePlayQuizScreen> view = std::make_shared<test::FakePlayQuizScreen>();
    QuizPresenterPtr presenter;
    std::unique_ptr<QuizMachine> machine;
    std::vector<std::string> heard;
};

TEST_F(QuizMachineTest, AFreshRoundRunsFromSetupToTheResultScreenAndSavesEveryAnswer) {
    // A gold rush that ends an hour after the clock's current time is running when the round
    // becomes ready, so the round is marked with it and takes the clock's time as its start.
    user->updateWithObject(Value::object({{"id", "me"}, {"goldRushExpiration", 1500000000 + 3600}}), false);
    build();
    machine->activate();
    EXPECT_EQ(stateName(), "QuizStateSetup");
    ASSERT_EQ(manager->made.size(), 5u);
    loadAllClips();
    EXPECT_EQ(stateName(), "QuizStateReady");
    EXPECT_EQ(view->calls.back(), "onQuizReady");
    EXPECT_TRUE(presenter->quizModel()->goldRush);
    EXPECT_EQ(presenter->quizModel()->goldRushStartTime, 1500000000);

    view->begin();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(view->calls.back(), "displayQuestion:" + std::to_string(i));
        view->songPlayStarted();
        loop().advance(1500);
        view->press(0);
        EXPECT_EQ(savedAnswers(), static_cast<std::size_t>(i + 1)) << "saved right after the answer";
        view->release();
        view->displayComplete();
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"setup:true", "answered", "answered", "answered", "answered",
                                               "answered", "finished"}));
    EXPECT_EQ(stateName(), "QuizStateShowResults");
    auto results = screens.current("ResultScreen");
    ASSERT_TRUE(results);
    ASSERT_EQ(results->arguments.size(), 5u);
    EXPECT_EQ(results->arguments[0].as<QuizPresenter>(), presenter);
    EXPECT_EQ(Json::stringify(results->arguments[1]),
              "{\"oldScore\":0,\"newScore\":" + std::to_string(presenter->userQuizScore()) + ",\"fbid\":\"\"}")
        << "a new weekly best";
    EXPECT_EQ(user->getBestWeeklyScore(), presenter->userQuizScore());
    EXPECT_EQ(test::describeValues(std::vector<Value>(results->arguments.begin() + 2, results->arguments.end())),
              std::string("false,") + (presenter->getIsFirstChallenge() ? "true" : "false") + ",false")
        << "chat not filtered, the first-challenge flag, not resumed";
    Value saved = user->getQuizProgressWith("opp", presenter->quizModel()->getQuizUId());
    EXPECT_EQ(saved[0]["goldRushStartTime"].toInt(), 1500000000);
    EXPECT_FALSE(saved[1].has("goldRushStartTime"));
    // 1500 ms on the clock less the correction of 300.
    EXPECT_EQ(saved[4]["answerTime"].toInt(), 1200);

    // The first event settles how the screen is left: seven signals came before it,
    // "leave:continue_pvp" makes eight, and TRY_AGAIN adds none.
    results->dispatchEvent(QuizStateShowResults::CONTINUE_PVP);
    results->dispatchEvent(QuizStateShowResults::TRY_AGAIN);
    EXPECT_EQ(heard.back(), "leave:continue_pvp");
    EXPECT_EQ(heard.size(), 8u) << "a second leave event reaches no listener";
}

TEST_F(QuizMachineTest, TheWeeklyBestRisesOnlyWhenANewRoundBeatsIt) {
    struct Case {
        bool previousRound;
        int bestBelowScore;
        bool raised;
    };
    // A best one point below the score is raised to it; an equal best is not, so a tie is no new
    // best. In the third case the score is higher as well, but the round is built as a previous
    // one, which leaves the best alone.
    for (const Case& c : {Case{false, 1, true}, Case{false, 0, false}, Case{true, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.previousRound) + "/" + std::to_string(c.bestBelowScore));
        if (machine) machine->destroy();
        // Replaces the result screen of the previous case, which current() could otherwise still
        // find.
        screens.manager->setCurrentScreen(std::make_shared<Sprite>());
        std::vector<Value> questions;
        for (int i = 0; i < 5; ++i)
            questions.push_back(RoundData::question("q" + std::to_string(i), RoundData::answer(1000, 0), RoundData::answer(900, 0)));
        build(std::make_shared<Quiz>(RoundData::round("opp", "completed", questions)), c.previousRound);
        const int score = presenter->userQuizScore();
        ASSERT_GT(score, 0);
        // Set before activation, because a completed round compares and stores the best as soon as
        // it is activated.
        user->setBestWeeklyScore(score - c.bestBelowScore);
        machine->activate();
        EXPECT_EQ(stateName(), "QuizStateShowResults") << "a completed round goes straight to its results";
        auto results = screens.current("ResultScreen");
        ASSERT_TRUE(results);
        EXPECT_EQ(results->arguments.at(1).isNull(), !c.raised);
        EXPECT_EQ(user->getBestWeeklyScore(), c.raised ? score : score - c.bestBelowScore);
    }
}

TEST_F(QuizMachineTest, AResumedRoundStartsAtItsFirstUnansweredQuestionOrGoesStraightToTheResults) {
    struct Case {
        int saved;
        std::vector<std::string> heard;
        std::string state;
    };
    // With all five answers saved the round finishes once the clips are loaded, without passing
    // through Ready. With two saved it stops at Ready and goes on with question index 2, the
    // third.
    for (const Case& c : {Case{5, {"setup:true", "finished"}, "QuizStateShowResults"},
                          Case{2, {"setup:true"}, "QuizStateReady"}}) {
        SCOPED_TRACE(c.saved);
        heard.clear();
        view = std::make_shared<test::FakePlayQuizScreen>();
        if (machine) machine->destroy();
        build();
        Value answers = Value::list();
        for (int i = 0; i < c.saved; ++i) answers.push(Value::object({{"answerTime", 1000}, {"answerIndex", 0}}));
        // The progress is stored under the opponent and the round's id, so build has to come
        // first; activation must come after for the machine to find it.
        user->setQuizProgressWith("opp", presenter->quizModel()->getQuizUId(), answers);
        bool readyEntered = false;
        // The final state name cannot show a state that was entered and left again, so every
        // change is watched.
        machine->stateChanged.add([&](State*, State* s) { readyEntered |= s == machine->stateReady(); });
        machine->activate();
        loadAllClips();
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(stateName(), c.state);
        if (c.saved == 5) {
            EXPECT_FALSE(readyEntered);
            continue;
        }
        EXPECT_TRUE(presenter->isQuizResuming);
        EXPECT_GT(presenter->currentScore, 0) << "the two saved answers are scored";
        const int scoreAfterResume = presenter->currentScore;
        view->begin();
        EXPECT_EQ(view->calls.back(), "displayQuestion:2");
        EXPECT_EQ(presenter->currentScore, scoreAfterResume) << "no reset for a resumed round";
    }
}

TEST_F(QuizMachineTest, ASlowDownloadRestartsStalledClipsAndOffersAbortOrWait) {
    build();
    machine->activate();
    // Clip 0 is finished and clip 1 has moved, which leaves clips 2, 3 and 4 without progress and
    // due for a restart after 10 s.
    manager->made[0]->progressTo(100);
    manager->made[0]->succeed();
    manager->made[1]->progressTo(10);
    const std::size_t before = manager->made.size();
    loop().advance(10000);
    EXPECT_EQ(manager->made.size(), before + 3) << "the three clips without progress start again";
    // 10000 + 49999 is 1 ms short of 60 s, when the popup comes.
    loop().advance(49999);
    EXPECT_EQ(count(host.calls, "twoButtonPopup"), 0);
    loop().advance(1);
    ASSERT_EQ(host.calls.back(), "twoButtonPopup:SLOW_DL_POPUP_TITLE/SLOW_DL_POPUP_BODY/ABORT_BTN/WAIT_BTN/brokenRecord");
    DurationLogPtr log = machine->durationLog;
    ASSERT_TRUE(log);
    EXPECT_EQ(log->durationType().toString(), DurationType::LOAD_OPPONENT_QUIZ_SONGS.toString());

    host.closePopup();  // wait
    EXPECT_EQ(log->numAttempts(), 2);
    loop().advance(179999);
    EXPECT_EQ(count(host.calls, "twoButtonPopup"), 1);
    loop().advance(1);
    EXPECT_EQ(count(host.calls, "twoButtonPopup"), 2) << "back 180 s after the wait";

    host.confirmPopup();  // abort
    EXPECT_TRUE(log->status() == "failure_error");
    EXPECT_EQ(log->errorId(), ErrorType::ERROR_LOAD_SONGS_ABORTED.id());
    EXPECT_EQ(heard, std::vector<std::string>{"setup:false"});
    EXPECT_EQ(stateName(), "QuizStateInit");
    EXPECT_EQ(host.calls.back(), "mainScreen");
    EXPECT_FALSE(machine->quizSongLoader);
    const std::size_t made = manager->made.size();
    // Ten minutes cover the restart and popup intervals, so a timer left behind by the abort would
    // show up as a new player.
    loop().advance(600000);
    EXPECT_EQ(manager->made.size(), made) << "nothing restarts after the abort";
}

TEST_F(QuizMachineTest, AllClipsArrivingWhileThePopupIsUpRemoveItAndTheRoundGoesOn) {
    build();
    machine->activate();
    loop().advance(60000);
    ASSERT_EQ(count(host.calls, "twoButtonPopup"), 1);
    loadAllClips();
    EXPECT_EQ(host.calls.back(), "removePopup");
    EXPECT_EQ(stateName(), "QuizStateReady");
}

TEST_F(QuizMachineTest, AMachineDestroyedDuringSetupLeavesNothingThatFires) {
    build();
    machine->activate();
    manager->made[0]->succeed();
    machine->destroy();
    // Taken after destroy, so a player made by a left-over timer in the following ten minutes
    // would change the count. The advance also runs past the 3 s indicator and the 60 s popup.
    const std::size_t made = manager->made.size();
    loop().advance(600000);
    EXPECT_EQ(manager->made.size(), made);
    EXPECT_EQ(count(host.calls, "twoButtonPopup"), 0);
    EXPECT_EQ(view->count("displaySongsLoader"), 0);
    EXPECT_FALSE(machine->currentState());
}

TEST_F(QuizMachineTest, TheDownloadIndicatorAndPercentsWaitThreeSeconds) {
    build();
    machine->activate();
    manager->made[0]->progressTo(50);
    EXPECT_EQ(view->count("updateDownloadingProgress"), 0) << "percents within 3000 ms are not passed on";
    loop().advance(3000);
    EXPECT_EQ(view->count("onLoaderVisible"), 1);
    EXPECT_EQ(view->count("displaySongsLoader"), 0) << "waits for the loader to show";
    // The indicator needs two things, the 3 s delay and the view's own future; completing the
    // future here shows it at once.
    view->loaderVisible->complete();
    EXPECT_EQ(view->count("displaySongsLoader"), 1);
    manager->made[0]->progressTo(60);
    EXPECT_EQ(view->calls.back(), "updateDownloadingProgress:60,0,0,0,0");
}

TEST_F(QuizMachineTest, ARoundThePlayerCreatedInItsSecondTurnIsNotPlayable) {
    // In its second turn a round waits for the player who did not create it, so the machine logs
    // the state and stays in Init.
    build(round("me", "secondPlayerTurn"));
    machine->activate();
    EXPECT_EQ(stateName(), "QuizStateInit");
    bool logged = false;
    for (const auto& e : clientLogs.entries) {
        logged |= e.message.find("Unexpected state in QuizMachine! :: secondPlayerTurn") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

TEST_F(QuizMachineTest, MasteringThePlaylistOnAPhoneShowsTheRaceBeforeTheResults) {
    test::FakeMasteryManager mastery;
    test::FakeInterstitialController interstitials;
    test::FakePartyService party;
    // isMobile is static and would leak into later tests. No ASSERT stands between the change and
    // the restore, so a failed check cannot return early and skip it.
    const bool wasMobile = GameConstants::isMobile;
    GameConstants::isMobile = true;
    build();
    machine->activate();
    loadAllClips();
    view->begin();
    for (int i = 0; i < 5; ++i) {
        view->songPlayStarted();
        view->press(0);
        view->release();
        if (i == 4) view->masteryIncreased(800);  // 1200 + 800 reaches level 5
        view->displayComplete();
    }
    GameConstants::isMobile = wasMobile;
    EXPECT_TRUE(presenter->hasMasteredPlaylist);
    EXPECT_EQ(interstitials.calls.back(), "InterstitialController.registerPlaylist:Rock//5");
    ASSERT_EQ(screens.shown, std::vector<std::string>{"MasteryRaceScreen"});
    EXPECT_EQ(stateName(), "QuizStatePostGame");
    auto race = screens.current("MasteryRaceScreen");
    ASSERT_TRUE(race);
    ASSERT_EQ(race->arguments.size(), 2u);
    EXPECT_EQ(race->arguments[0].as<QuizPresenter>(), presenter);
    EXPECT_EQ(race->arguments[1].as<TriggerFuture>(), machine->getQuizFinishFuture());

    // Rank 2 earns the band's main badge: rock of level 2.
    presenter->masteryRaceInfo = std::make_shared<MasteryRaceInfo>(Value::object(
        {{"user", Value::object({{"rank", 2}})},
         {"global", Value::object({{"leaderboardRewardTable",
                                    Value::list({Value::object({{"fromRank", 1}, {"toRank", 3},
                                                                {"badges", Value::list({"rock", "rock"})}})})}})}}));
    // Rank 2 lies in the reward row from 1 to 3. The race info has to be set first, since the
    // badge is read from it.
    machine->completeQuizFinish();
    EXPECT_EQ(party.calls, std::vector<std::string>{"wonBadge:rock/2"});

    race->dispatchEvent(
        std::make_shared<QuizStateEvent>(QuizStateEvent::FACEBOOK_REQUEST_SENT, Value::object({{"requestId", "r1"}})));
    // Collecting the reward is what leads on to the result screen; the Facebook event before it
    // was just passed on, and no later signal follows it.
    race->dispatchEvent(QuizStateEvent::MASTER_REWARD_COLLECTED);
    EXPECT_EQ(stateName(), "QuizStateShowResults");
    EXPECT_EQ(heard.back(), "facebook");
    EXPECT_EQ(screens.shown, (std::vector<std::string>{"MasteryRaceScreen", "ResultScreen"}));
}

// Plays up to the first question's clip start.
class QuizQuestionTest : public QuizMachineTest {
protected:
    void startFirstQuestion(QuizPtr quiz = round("opp", "secondPlayerTurn")) {
        build(std::move(quiz));
        machine->activate();
        loadAllClips();
        view->begin();
        view->songPlayStarted();
    }
};

TEST_F(QuizQuestionTest, TheOpponentsPickIsRevealedAtItsTimeOrAtThePress) {
    startFirstQuestion();
    // The opponent's stored 1000 ms correspond to 1300 ms on the clock, as stored times are 300 ms
    // lower. The reveal is still out at 1300 and has happened by 1320.
    loop().advance(1300);
    EXPECT_EQ(view->count("showOpponentAnswer"), 0);
    loop().advance(20);
    EXPECT_EQ(view->calls.back(), "showOpponentAnswer:animated");
    view->press(0);
    EXPECT_EQ(view->count("showOpponentAnswer"), 1) << "not shown twice";

    machine->destroy();
    // With the setting off no timer reveals the pick, although 5000 ms is well past its time; it
    // appears at the press instead.
    settings.showOpponentAnswer = false;
    view = std::make_shared<test::FakePlayQuizScreen>();
    startFirstQuestion();
    loop().advance(5000);
    EXPECT_EQ(view->count("showOpponentAnswer"), 0);
    view->press(1);
    EXPECT_EQ(view->count("showOpponentAnswer:still"), 1);
}

TEST_F(QuizQuestionTest, AnswerTimesAreCorrectedRoundedAndCappedAtLongClips) {
    struct Case {
        double clipLength;
        TimeMs clock;
        int stored;
    };
    // Each time loses 300 ms and is rounded to the nearest 100: 1234 gives 934 and then 900, 340
    // gives 40 and then 0, 351 gives 51 and then 100. With a 9000 ms clip, 9400 is cut to the
    // clip's 9000. The 8000 ms clip sets no such limit, so 12000 is stored as 11700.
    for (const Case& c : {Case{20000, 1234, 900}, Case{20000, 340, 0}, Case{20000, 351, 100}, Case{9000, 9700, 9000},
                          Case{8000, 12000, 11700}}) {
        SCOPED_TRACE(c.clock);
        if (machine) machine->destroy();
        view = std::make_shared<test::FakePlayQuizScreen>();
        // Drops the previous case's players, so that the clip length and the successes below apply
        // to this machine's clips.
        manager->made.clear();
        build();
        machine->activate();
        for (auto& p : manager->made) p->clipLength = c.clipLength;
        loadAllClips();
        view->begin();
        view->songPlayStarted();
        loop().advance(c.clock);
        auto answer = view->press(0);
        EXPECT_EQ(answer->time, c.stored);
    }
}

TEST_F(QuizQuestionTest, ThePowerUpOfferPausesTheGameAfterASecondAndTheAnswerLeavesThePauseOut) {
    startFirstQuestion();
    // Without stock the attempt opens the shop's offer; the last test sets a stock and sees the
    // power-up used instead.
    view->powerUpAttempted();
    ASSERT_TRUE(screens.powerUpPopup());
    EXPECT_NE(screens.manager->getCurrentPopUp(), nullptr) << "the shop's power-up popup is up";
    loop().advance(1000);
    EXPECT_TRUE(controller.isPaused);
    loop().advance(4000);
    screens.powerUpPopup()->fail();  // closed without a purchase
    EXPECT_FALSE(controller.isPaused);
    loop().advance(700);
    auto answer = view->press(0);
    EXPECT_EQ(answer->time, 1400) << "1000 + 700 of clock, less the correction";

    machine->destroy();
    controller.calls.clear();
    view = std::make_shared<test::FakePlayQuizScreen>();
    startFirstQuestion();
    view->powerUpAttempted();
    loop().advance(900);
    screens.powerUpPopup()->fail();
    // Runs past the moment when the pause was due, 1000 ms after the attempt, to show that closing
    // the offer cancels it.
    loop().advance(1000);
    EXPECT_EQ(count(controller.calls, "QuizController.pauseGame"), 0) << "closed within a second: no pause";
}

TEST_F(QuizQuestionTest, AFocusLossAndReturnWhileTheOfferHoldsTheGameLeaveClipAndClockStopped) {
    startFirstQuestion();
    view->powerUpAttempted();
    loop().advance(1000);
    ASSERT_TRUE(controller.isPaused);
    // Two holds overlap from here: the offer's and that of the lost focus. Regaining focus lifts
    // one, and the clock must wait for the offer to close as well.
    controller.pauseGame(true);
    loop().advance(2000);
    controller.resumeGame(true);
    EXPECT_EQ(view->count("showOpponentAnswer"), 0);
    // A running clock would have passed the opponent's reveal at about 1300 ms by now, so the
    // missing reveal shows that it stands still.
    loop().advance(3000);
    EXPECT_EQ(view->count("showOpponentAnswer"), 0) << "the clock stays stopped behind the popup";
    screens.powerUpPopup()->fail();
    EXPECT_FALSE(controller.isPaused);
    loop().advance(400);
    auto answer = view->press(0);
    EXPECT_EQ(answer->time, 1100) << "1000 before the pause + 400 after it, less 300";
}

TEST_F(QuizQuestionTest, AFocusResumeKeepsThePauseAlreadyTakenOff) {
    startFirstQuestion();
    view->powerUpAttempted();
    loop().advance(1000);
    loop().advance(2000);
    screens.powerUpPopup()->fail();  // 2000 ms taken off
    // Unlike the offer's pause, this time without focus counts: 1000 before the pause, nothing for
    // its 2000, then 5000 in the background gives 6000, stored as 5700. The resume must not add
    // the 2000 back.
    controller.pauseGame(true);
    loop().advance(5000);
    controller.resumeGame(true);  // background time counts
    auto answer = view->press(0);
    EXPECT_EQ(answer->time, 5700);
}

TEST_F(QuizQuestionTest, AMachineDestroyedDuringAQuestionStopsItsTimerAndTheOffersPause) {
    startFirstQuestion();
    view->powerUpAttempted();
    machine->destroy();
    loop().advance(5000);
    EXPECT_EQ(count(controller.calls, "QuizController.pauseGame"), 0);
    EXPECT_EQ(view->count("showOpponentAnswer"), 0);
    // The popup can still report after the machine is gone, and its failure must not resume the
    // game.
    screens.powerUpPopup()->fail();
    EXPECT_EQ(count(controller.calls, "QuizController.resumeGame"), 0) << "the closed offer reaches no state";
}

TEST_F(QuizQuestionTest, APowerUpInStockIsUsedOncePerQuestion) {
    user->setPowerups(2);
    startFirstQuestion();
    view->powerUpAttempted();
    // With 2 in stock a second use would be affordable, so it is the limit per question that stops
    // this attempt.
    view->powerUpAttempted();
    EXPECT_EQ(view->count("usePowerUp"), 1);
    EXPECT_EQ(count(controller.calls, "QuizController.usePowerUp"), 1);
    EXPECT_TRUE(view->question->getUserUsedPowerUp());
}

}  // namespace
}  // namespace qx
