/*
 * Tests how the result screen behaves: which flow and bottom set a round leads to, in what order
 * the parts come in, and how the screen is left, turned and cleaned up. The fixture builds a
 * presenter from made-up answers, show puts the screen on the stage and records its leave events
 * in one list, and frames or seconds move the clock on. Nothing animates until a test runs that
 * clock, so the number of frames matters. Later fixtures add a screen manager for detours, or a
 * real quiz controller for sets that depend on pending challenges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/native/OrientationChangeListener.h"
#include "party/logic/Party.h"
#include "platform/DeviceProfile.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/text/TextEngine.h"
#include "pvp/PvPModel.h"
#include "pvp/QuizController.h"
#include "quiz/QuizStateEvent.h"
#include "quiz/QuizStateShowResults.h"
#include "results/GameHeader.h"
#include "results/GoldRushNextButton.h"
#include "results/GoldRushNextChallengeButton.h"
#include "results/PreviousWeekAnimator.h"
#include "results/ResultScreen.h"
#include "results/ResultScreenStates.h"
#include "results/SongResultInfoContainer.h"
#include "server/UserCategory.h"
#include "server/UserStatusService.h"
#include "support/FakeChatController.h"
#include "support/FakeDailyBonusController.h"
#include "support/FakeNativeServices.h"
#include "support/FakePartyBadgeView.h"
#include "support/FakePartyService.h"
#include "support/RecordingScreen.h"
#include "support/TextLayoutCheck.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

#include "ResultFixture.h"

namespace qx::test {
namespace {

using Set = ResultScreen::BottomSet;
using Flow = ResultScreen::Flow;

// Base of the screen fixtures in this file. It switches on the back button, as on Android, and
// keeps the screen and its recorded events.
class ResultScreenTest : public ResultFixture {
protected:
    ResultScreenTest() { NativeApplicationBackButtonUtil::initBackButtonForAndroid(true); }
    ~ResultScreenTest() override {
        // A screen that was left may already have cleaned itself up, and a test may have taken it
        // off the stage, so both steps are checked first. The back callback is global and would
        // otherwise reach into the next test.
        if (screen && !screen->isCleanedUp()) screen->cleanUp();
        if (screen && screen->parent()) screen->parent()->removeChild(screen);
        NativeApplicationBackButtonUtil::unregisterBackCallback();
    }

    // The first songs are the right ones, so five(1, 3) gives the player song 0 and the opponent
    // songs 0 to 2. The opponent's time copies the player's, which leaves the right answers as the
    // only difference between their lists.
    static std::vector<Answers> five(int userRightCount, int opponentRightCount) {
        std::vector<Answers> out(5);
        for (int i = 0; i < 5; ++i) {
            out[i].userRight = i < userRightCount;
            out[i].opponentRight = i < opponentRightCount;
            out[i].opponentTime = out[i].userTime;
        }
        return out;
    }

    // Three right answers and an opponent who has not played yet, the shortest way to the waiting
    // flow.
    QuizPresenterPtr waitingRound() {
        auto quiz = round(five(3, 0), false);
        return presenter(quiz, challenge(quiz));
    }
    // The bot counts as having played, so this round is finished; it is the practice mark that
    // sends it into the waiting flow. The mark has to be on the model before the screen is built.
    QuizPresenterPtr practiceRound() {
        auto quiz = round(five(3, 2), true, false, 120, 40, BOT);
        auto p = presenter(quiz, challenge(quiz, 0, BOT));
        p->pvpModel()->setIsPractice(true);
        return p;
    }

    // Builds the screen and puts it on the stage; its leave events are recorded.
    void show(const QuizPresenterPtr& p, Value newHighScore = {}) {
        screen = std::make_shared<ResultScreen>(p, std::move(newHighScore), false, false);
        for (const char* type : QuizStateShowResults::LEAVE_TYPES)
            screen->addEventListener(type, [this](Event& e) { leaves.push_back(e.type()); });
        screen->addEventListener(QuizStateEvent::FACEBOOK_REQUEST_SENT, [this] {
            leaves.push_back("facebookRequestSent");
        });
        stage->addChild(screen);
    }

    // Sends the click straight to the target without a hit test, so a button that is covered or
    // off the stage still gets it. A null target fails the test but ends only this helper.
    void tap(const DisplayObjectPtr& target) {
        ASSERT_TRUE(target);
        target->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    }
    static void backKey() {
        NativeApplicationBackButtonUtil::onKeyDown(
            std::make_shared<KeyboardEvent>(KeyboardEvent::KEY_DOWN, NativeApplicationBackButtonUtil::KEY_CODE_BACK));
    }
    // Gives null for a null holder, for one that has no children to search and for an unknown
    // name, so calls can be nested without a check at each step.
    DisplayObjectPtr child(const DisplayObjectPtr& holder, const std::string& name) {
        auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(holder);
        return c ? c->getChildByName(name) : nullptr;
    }

    std::shared_ptr<ResultScreen> screen;
    std::vector<std::string> leaves;
};

// --- Outcome and flow

struct FlowCase {
    const char* name;
    int userRight;
    int opponentRight;
    bool opponentPlayed;
    int outcome;
    Flow flow;
};

class ResultScreenFlowTest : public ResultScreenTest, public testing::WithParamInterface<FlowCase> {};

TEST_P(ResultScreenFlowTest, TheOutcomeChoosesTheFlow) {
    const FlowCase& c = GetParam();
    // The case's opponentPlayed alone separates waiting from finished; the counts of right answers
    // then choose between won, lost and tie.
    auto quiz = round(five(c.userRight, c.opponentRight), c.opponentPlayed);
    show(presenter(quiz, challenge(quiz)));
    EXPECT_EQ(screen->quizResultState(), c.outcome);
    EXPECT_EQ(screen->flow(), c.flow);
    if (c.flow == Flow::Waiting) {
        // The two player panels make up the top bar, which exists only in the fast flow. The
        // waiting flow instead paints the stage in its own background colour.
        EXPECT_FALSE(screen->userPanel()) << "no top bar while waiting";
        EXPECT_EQ(stage->color(), ResultScreen::BG_COLOR);
    } else {
        EXPECT_TRUE(screen->userPanel() && screen->opponentPanel());
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ResultScreenFlowTest,
                         testing::Values(FlowCase{"waiting", 3, 0, false, ResultScreenStates::QUIZ_WAITING_FOR_OPPONENT, Flow::Waiting},
                                         FlowCase{"won", 4, 2, true, ResultScreenStates::QUIZ_WON_BY_USER, Flow::Fast},
                                         FlowCase{"lost", 1, 3, true, ResultScreenStates::QUIZ_LOST_BY_USER, Flow::Fast},
                                         FlowCase{"tie", 2, 2, true, ResultScreenStates::QUIZ_TIE_BY_USER, Flow::Fast}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultScreenTest, APracticeRoundTakesTheWaitingFlowInThePracticeColour) {
    // Three right to two would be a win in a played challenge and take the fast flow, so the
    // practice mark must be looked at before the outcome.
    show(practiceRound());
    EXPECT_EQ(screen->flow(), Flow::Waiting);
    EXPECT_EQ(stage->color(), ResultScreen::PRACTICE_COLOR);
    EXPECT_FALSE(screen->userPanel());
}

// One set of scores and the flow it leads to. The all-time wins are all given to the player, which
// leaves the sum as the value under test.
struct WeekCase {
    const char* name;
    int weekly;    // the player's weekly score; the opponent's is 0
    int allTime;   // both all-time wins added up
    bool matchup;  // the player's "shouldShowWeeklyMatchup"
    Flow flow;
};

class ResultScreenWeekTest : public ResultScreenTest, public testing::WithParamInterface<WeekCase> {};

TEST_P(ResultScreenWeekTest, APreviousRoundThatOpenedTheWeekShowsTheWeekChangeFirst) {
    const WeekCase& c = GetParam();
    user->setFlag("shouldShowWeeklyMatchup", Value(c.matchup));
    auto quiz = round(five(4, 2));
    auto status = challenge(quiz);
    // Fills the challenge again with the case's scores and then hands it the quiz, so the status
    // the screen gets has both.
    status->initWithObject(Value::object({{"pvpId", "pvp-1"}, {"aId", ME}, {"bId", OPPONENT},
                                          {"aWeeklyScore", c.weekly}, {"bWeeklyScore", 0},
                                          {"aGlobalScore", c.allTime}, {"bGlobalScore", 0},
                                          {"opponentName", "Christopher Columbus"}, {"trackingId", "track-1"}}));
    status->setQuiz(quiz);
    show(presenter(quiz, status, true));
    EXPECT_EQ(screen->flow(), c.flow);
    // The other cases end here, because only a week change has an animator to play.
    if (c.flow != Flow::WeekChangeThenFast) return;
    ASSERT_TRUE(screen->previousWeekAnimator());
    EXPECT_TRUE(screen->songInfoPanels().empty()) << "the fast flow waits for the reset";
    // Starts the reset directly, without the wheel and the continue button that lead to it in use.
    screen->previousWeekAnimator()->playResetScoreAnimation();
    seconds(4);  // the reset animates the scores back to zero, then hands over
    // Fails only if neither the rows nor the header have come, so either one is enough to show
    // that the fast flow took over.
    EXPECT_FALSE(screen->songInfoPanels().empty() && screen->gameResultHeader() == nullptr);
}

// The first case meets every condition and each other case breaks one: an all-time sum of 1 is the
// first win ever, a switched-off matchup shows no wheel, and a weekly score of 2 means the week
// was already running.
INSTANTIATE_TEST_SUITE_P(Weeks, ResultScreenWeekTest,
                         testing::Values(WeekCase{"opened", 1, 2, true, Flow::WeekChangeThenFast},
                                         WeekCase{"firstEverWin", 1, 1, true, Flow::Fast},
                                         WeekCase{"matchupOff", 1, 2, false, Flow::Fast},
                                         WeekCase{"weekRunning", 2, 4, true, Flow::Fast}),
                         [](const auto& info) { return std::string(info.param.name); });

// The week-change buttons answer once they are on screen: chat and statistics open for the
// opponent, the small button shares the closed week's final, continue starts the reset.
TEST_F(ResultScreenTest, TheWeekChangeButtonsOpenTheChatAndTheStatsAndShareTheFinal) {
    FakeChatController chat;
    FakeNativeServices native;
    auto registry = native.registry();
    user->setFlag("shouldShowWeeklyMatchup", Value(true));
    auto quiz = round(five(4, 2));
    auto status = challenge(quiz);
    // The running week stands at 1 to 0 and the closed one at 2 to 1. The two differ so that the
    // shared text shows which of them it was made from.
    status->initWithObject(Value::object({{"pvpId", "pvp-1"}, {"aId", ME}, {"bId", OPPONENT},
                                          {"aWeeklyScore", 1}, {"bWeeklyScore", 0},
                                          {"aLastPlayedWeeklyScore", 2}, {"bLastPlayedWeeklyScore", 1},
                                          {"aGlobalScore", 2}, {"bGlobalScore", 0},
                                          {"opponentName", "Christopher Columbus"}, {"trackingId", "track-1"}}));
    status->setQuiz(quiz);
    show(presenter(quiz, status, true));
    ASSERT_EQ(screen->flow(), Flow::WeekChangeThenFast);
    auto animator = screen->previousWeekAnimator();
    ASSERT_TRUE(animator);
    // The first tap falls in the opening second, when there is nothing to skip; the second comes
    // after 1.2 seconds and does skip. Without it the wheel would still be turning 0.1 seconds
    // later and the buttons would be missing.
    tap(stage);  // the header's second: nothing to skip yet
    seconds(1.2);
    tap(stage);  // skips the wheel: the buttons come at once
    seconds(0.1);
    ASSERT_TRUE(animator->chatButton() && animator->statsButton() && animator->nextShareButtons());

    // Forgets the sounds of the entry, so the count of two below covers just the chat and the
    // statistics tap.
    sounds.played.clear();
    tap(animator->chatButton());
    tap(animator->statsButton());
    // Two taps give three calls, and the order counts: the statistics are fetched before the chat
    // opens. The "none" stands where a round would be named.
    EXPECT_EQ(chat.calls, (std::vector<std::string>{"ChatController.getStats",
                                                    std::string("ChatController.showChat:") + OPPONENT + ",none,status",
                                                    std::string("ChatController.showStats:") + OPPONENT}))
        << "a previous round opens the chat without a round context";
    EXPECT_TRUE(screen->hasAlreadyClickOnChatButton());
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), std::string("SoundButtonClick")), 2);

    tap(animator->nextShareButtons()->smallButton);
    // Nothing may be shared in the same moment as the tap, or the flash would be in the picture.
    // Two seconds later there must be exactly one call.
    EXPECT_TRUE(native.shareManager->calls.empty()) << "the picture is shared once the flash has faded";
    seconds(2);
    ASSERT_EQ(native.shareManager->calls.size(), 1u);
    // rfind with position 0 looks only at the start of the string, so this is a prefix test; what
    // follows the prefix is left open.
    EXPECT_EQ(native.shareManager->calls[0].rfind("shareScreenshot:nativeShareFinalResult:", 0), 0u);
    const auto& shared = native.shareManager->lastScreenshot;
    ASSERT_TRUE(shared);
    EXPECT_TRUE(shared->screenshot);
    EXPECT_EQ(shared->description, shared->twitterDefaultText);
    EXPECT_FALSE(shared->tags);
    EXPECT_NE(shared->description.find("Christopher Columbus"), std::string::npos) << shared->description;
    // Taken from the last-played scores 2 and 1, with the player's first. The running week would
    // have read 1 to 0.
    EXPECT_NE(shared->description.find("2 – 1"), std::string::npos) << "the player won the week 2 to 1";
    // A brace left in the text would mean that a placeholder of the translation was not filled in.
    EXPECT_EQ(shared->description.find('{'), std::string::npos) << shared->description;

    tap(animator->nextShareButtons()->largeButton);
    // Continue drops the share and continue buttons at once. The chat button is still there, but
    // the count of calls stays at three, so a tap during the reset opens nothing.
    EXPECT_FALSE(animator->nextShareButtons()) << "continue starts the reset";
    tap(animator->chatButton());
    EXPECT_EQ(chat.calls.size(), 3u) << "the buttons answer no more once the reset started";
}

// --- Bottom sets

struct SetCase {
    const char* name;
    ResultScreen::BottomSetInputs in;
    Set set;
};

// Needs no stage and no session, because chooseBottomSet works from its argument alone.
class ResultScreenSetTest : public testing::TestWithParam<SetCase> {};

TEST_P(ResultScreenSetTest, TheRoundChoosesItsBottomSet) {
    EXPECT_EQ(ResultScreen::chooseBottomSet(GetParam().in), GetParam().set);
}

constexpr int WAIT = ResultScreenStates::QUIZ_WAITING_FOR_OPPONENT;
// Practice is decided first: an open home tip gives the continue button even to an owner with VIP,
// then owning the playlist or VIP gives try again. For a waiting round, pending challenges win
// over the party set, which needs six challenges and a player who is not early; with five, or
// early with 20, it stays at creating a game. A finished round gets the footer even with three
// pending challenges.
INSTANTIATE_TEST_SUITE_P(
    Sets, ResultScreenSetTest,
    testing::Values(
        SetCase{"practiceBeforeHomeTip", {.isPractice = true, .homeTipComplete = false, .ownsPlaylist = true, .isVip = true}, Set::ContinueButton},
        SetCase{"practiceOwned", {.isPractice = true, .ownsPlaylist = true}, Set::TryAgain},
        SetCase{"practiceVip", {.isPractice = true, .isVip = true}, Set::TryAgain},
        SetCase{"practiceOther", {.isPractice = true}, Set::CreateGamePractice},
        SetCase{"earlyWith20", {.outcome = WAIT, .isEarly = true, .challengeCount = 20}, Set::CreateGameChallenge},
        SetCase{"notEarlyWith5", {.outcome = WAIT, .challengeCount = 5}, Set::CreateGameChallenge},
        SetCase{"notEarlyWith6", {.outcome = WAIT, .challengeCount = 6}, Set::Party},
        SetCase{"pending", {.outcome = WAIT, .pendingChallenges = 1, .challengeCount = 6}, Set::NextChallenge},
        SetCase{"won", {.outcome = ResultScreenStates::QUIZ_WON_BY_USER, .pendingChallenges = 3}, Set::Footer},
        SetCase{"tie", {.outcome = ResultScreenStates::QUIZ_TIE_BY_USER}, Set::Footer}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks the table of labels without a screen. The leave is stored next to the label, so a button
// can't say one thing and go to another place.
TEST(ResultScreenLabels, EachSetHasItsLabelAndLeave) {
    struct Row {
        Set set;
        bool ftue;
        bool canCreate;
        bool previous;
        const char* key;
        const char* leave;
    };
    // The three switches matter only for some sets. When no game can be created, a challenge's
    // create-game set turns into a continue button that goes home. The footer keeps its leave and
    // changes only its words for a previous round.
    const Row rows[] = {
        {Set::ContinueButton, false, true, false, "CONTINUE_BTN", "return_to_home_screen"},
        {Set::TryAgain, false, true, false, "PLAY_AGAIN_FOR", "try_again"},
        {Set::CreateGamePractice, true, true, false, "PLAY_ANOTHER_BTN", "create_game"},
        {Set::CreateGamePractice, false, true, false, "CREATE_GAME_BTN", "create_game"},
        {Set::CreateGameChallenge, false, true, false, "CREATE_GAME_BTN", "go_to_next_challenge"},
        {Set::CreateGameChallenge, true, true, false, "PICK_NEW_OPPONENT", "go_to_next_challenge"},
        {Set::CreateGameChallenge, false, false, false, "CONTINUE_BTN", "return_to_home_screen"},
        {Set::NextChallenge, false, true, false, "NEXT_GAME_LABEL", "go_to_next_challenge"},
        {Set::Party, false, true, false, "LETS_PLAY_PARTY", "go_to_party_list"},
        {Set::Footer, false, true, false, "PICK_YOUR_PLAYLIST_LABEL", "continue_pvp"},
        {Set::Footer, false, true, true, "PLAY_YOUR_TURN_LABEL", "continue_pvp"},
    };
    for (const Row& r : rows) {
        const auto label = ResultScreen::labelOf(r.set, r.ftue, r.canCreate, r.previous);
        EXPECT_EQ(label.key, r.key) << static_cast<int>(r.set);
        EXPECT_EQ(label.leaveType, r.leave) << static_cast<int>(r.set);
    }
}

// --- The waiting flow's order

TEST_F(ResultScreenTest, RowsAndRequestStartOneFrameAfterEnteringAndTheSetSlidesInAfterTheRequest) {
    show(waitingRound());
    EXPECT_TRUE(screen->songInfoPanels().empty());
    EXPECT_TRUE(leaves.empty());
    // The rows are laid out against the buttons, so the set must exist before them, even though it
    // is still parked just below the lower edge.
    ASSERT_TRUE(screen->bottomClip()) << "the set exists before the rows are measured";
    EXPECT_EQ(screen->bottomClip()->y(), stage->stageHeight()) << "out of sight below the stage";
    // The loop's first frame stands for the one the screen entered in; the rows come in the next.
    frames(1);
    EXPECT_TRUE(screen->songInfoPanels().empty());
    // The second frame brings all five rows and the request together. A step added before them
    // would move this by a frame, and the tests that run frames(2) to get the rows rely on it.
    frames(1);
    EXPECT_EQ(screen->songInfoPanels().size(), 5u);
    EXPECT_EQ(leaves, std::vector<std::string>{"facebookRequestSent"}) << "the request answers in that frame";
    EXPECT_EQ(screen->bottomClip()->y(), stage->stageHeight()) << "the set waits one more frame";
    seconds(2);
    EXPECT_LT(screen->bottomClip()->y(), stage->stageHeight()) << "slid in after the request";
    // The future completes once the rows have slid in; the footer test below relies on such a wait
    // before it leaves.
    EXPECT_TRUE(screen->slideInQuestionFuture()->isComplete());
}

TEST_F(ResultScreenTest, RowsAre133PxOnAPhoneStageWithoutSafeArea) {
    show(waitingRound());
    // A row's y is its middle, so the last row's lower edge lies half a height, 66, further down,
    // level with the top of the buttons. The row above stands one full height of 133 higher.
    EXPECT_EQ(screen->getQuestionTargetHeight(), 133);
    seconds(2);
    const auto& rows = screen->songInfoPanels();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_NEAR(rows[4]->y(), screen->actionBottomButtonYPosition() - 66, 1) << "the last row sits on the buttons";
    EXPECT_NEAR(rows[3]->y(), rows[4]->y() - 133, 1);
}

TEST_F(ResultScreenTest, AScrollEventRemovesATip) {
    show(waitingRound());
    auto tip = std::make_shared<Sprite>();
    screen->showTip(tip);
    EXPECT_TRUE(screen->resultTip());
    // Both sides have to let go: the screen forgets the tip, and the tip has no parent left that
    // would go on drawing it.
    screen->onScrollPositionChanged(true);
    EXPECT_FALSE(screen->resultTip());
    EXPECT_FALSE(tip->parent());
}

// --- Leaving

TEST_F(ResultScreenTest, ADoubleTapOrTheBackKeyAfterATapDispatchesOneLeave) {
    // Gives the create-game set, which has a home button; with the tip still open, the set would
    // hold a single continue button.
    UserStatusService::setHomeTipComplete();
    show(practiceRound());
    seconds(3);
    ASSERT_EQ(screen->bottomSet(), Set::CreateGamePractice);
    auto home = child(screen->bottomClip(), "homeButton");
    tap(home);
    tap(home);
    // The first tap leaves and cleans up. The second tap still reaches the button the test holds,
    // and the key comes after the callback has gone, so neither adds an event. The list holds
    // nothing else, because a practice round sends no request.
    backKey();
    EXPECT_EQ(leaves, std::vector<std::string>{"return_to_home_screen"});
    EXPECT_TRUE(screen->isCleanedUp());
}

TEST_F(ResultScreenTest, TheBackKeyLeavesHomeFromAButtonSetButNotFromAFooter) {
    show(waitingRound());
    seconds(3);
    backKey();
    // Only the last entry is compared, because the waiting round has already put its request into
    // the list.
    EXPECT_EQ(leaves.back(), "return_to_home_screen");

    screen->cleanUp();
    stage->removeChild(screen);
    // Empties the record so that the footer part below can show that the key added nothing at all.
    leaves.clear();
    auto quiz = round(five(4, 1));
    show(presenter(quiz, challenge(quiz)));
    seconds(3);
    EXPECT_EQ(screen->bottomSet(), Set::Footer);
    backKey();
    EXPECT_TRUE(leaves.empty());
}

TEST_F(ResultScreenTest, AFooterTapWaitsForTheRowsThenLeavesToContinue) {
    auto quiz = round(five(4, 1));
    show(presenter(quiz, challenge(quiz)));
    seconds(3);
    ASSERT_EQ(screen->bottomSet(), Set::Footer);
    ASSERT_TRUE(screen->bottomClip()) << static_cast<int>(screen->bottomSet());
    const auto footer = screen->bottomClip();
    // Two taps in a row must still give one leave. It does not come at once but after the rows
    // have gone out, which takes less than 0.3 seconds.
    tap(footer);
    tap(footer);
    EXPECT_TRUE(leaves.empty()) << "after the exit animation";
    seconds(0.3);
    EXPECT_EQ(leaves, std::vector<std::string>{"continue_pvp"});
}

// A leave, the day of the bonus that is due and whether the bonus screen comes in between. An
// empty day means that no bonus is due.
struct DetourCase {
    const char* name;
    Set set;
    std::optional<int> day;
    const char* leave;
    bool detour;
};

class ResultScreenDetourTest : public ResultScreenTest, public testing::WithParamInterface<DetourCase> {
protected:
    ResultScreenDetourTest() {
        standIns.screen("DailyBonusScreen");
        standIns.screen("HomeStandIn");
        manager = std::make_unique<ScreenManager>(stage);
    }
    ~ResultScreenDetourTest() override {
        // The screen goes before the manager that showed it. Once the pointer is reset, the base
        // destructor has nothing left to clean up.
        if (screen && !screen->isCleanedUp()) screen->cleanUp();
        screen.reset();
        manager.reset();
    }
    ScreenStandIns standIns;
    FakeDailyBonusController bonus;
    std::unique_ptr<ScreenManager> manager;
};

TEST_P(ResultScreenDetourTest, SomeLeavesShowTheDueDailyBonusFirst) {
    const DetourCase& c = GetParam();
    bonus.fullDayIndex = c.day;
    // The manager builds the screen here, not show, so the leave listeners can only be added after
    // it has entered.
    manager->showResultScreen(Value(std::static_pointer_cast<Object>(practiceRound())), Value(), false, false, false);
    screen = std::dynamic_pointer_cast<ResultScreen>(manager->getCurrentScreen());
    ASSERT_TRUE(screen);
    for (const char* type : QuizStateShowResults::LEAVE_TYPES)
        screen->addEventListener(type, [this](Event& e) { leaves.push_back(e.type()); });
    seconds(2);
    // Asks for the leave directly, without tapping a button, so one practice round can serve for
    // all the leaves in the table.
    screen->transitionToNewState(c.leave);
    auto current = std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen());
    // Without a detour the leave is sent within the call itself, with no time run in between.
    if (!c.detour) {
        EXPECT_EQ(leaves, std::vector<std::string>{c.leave});
        return;
    }
    ASSERT_TRUE(current);
    EXPECT_EQ(current->className, "DailyBonusScreen");
    // Two seconds are longer than the slide-in, so a leave that merely waited for the animation
    // would show up here.
    seconds(2);
    EXPECT_TRUE(leaves.empty()) << "waits for the bonus screen to be left, past its slide-in";
    manager->showPreviousScreen();
    seconds(1);
    EXPECT_EQ(leaves, std::vector<std::string>{c.leave});
}

// With day index 3, four leaves take the detour, while going home and continuing the challenge do
// not. Index 0 gives no detour either, and must not be mixed up with an empty day.
INSTANTIATE_TEST_SUITE_P(
    Detours, ResultScreenDetourTest,
    testing::Values(DetourCase{"tryAgain", Set::TryAgain, 3, "try_again", true},
                    DetourCase{"createGame", Set::CreateGamePractice, 3, "create_game", true},
                    DetourCase{"nextChallenge", Set::NextChallenge, 3, "go_to_next_challenge", true},
                    DetourCase{"party", Set::Party, 3, "go_to_party_list", true},
                    DetourCase{"home", Set::ContinueButton, 3, "return_to_home_screen", false},
                    DetourCase{"continue", Set::Footer, 3, "continue_pvp", false},
                    DetourCase{"firstDay", Set::TryAgain, 0, "try_again", false},
                    DetourCase{"nothingDue", Set::TryAgain, std::nullopt, "try_again", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A title cut at 20 characters: shrunk into its field on a phone, at its size in a tablet's
// widened row, whose lines take the room gained between the cover and the player's time.
TEST_F(ResultScreenTest, ALongTitleKeepsItsSizeInATabletsWidenedRow) {
    // The same title on both devices, with 21 characters: it loses its last letter and gets three
    // dots, which makes it as long as a title gets.
    for (const auto& [profile, shrunk] : {std::pair{"iphone", true}, std::pair{"ipad", false}}) {
        SCOPED_TRACE(profile);
        // The scope lives for one pass of the loop, so the profile is put back before the next one
        // is set.
        DeviceProfileScope device(profile);
        useStage(DeviceProfile::current().screenWidth, DeviceProfile::current().screenHeight);
        auto answers = five(3, 0);
        answers[0].title = "Last Train to Nowhere";
        answers[0].artist = "Maple Riot";
        auto quiz = round(answers, false);
        show(presenter(quiz, challenge(quiz)));
        frames(2);
        seconds(2);
        ASSERT_FALSE(screen->songInfoPanels().empty());
        const auto title = screen->songInfoPanels().front()->field("songName");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->text(), "Last Train to Nowher...");
        // The default format holds the size the field was made with, the format at character 0 the
        // size it is drawn with after fitting. The two differ only if the text was shrunk.
        const double style = title->defaultTextFormat().size.value_or(0);
        const double drawn = title->getTextFormat(0).size.value_or(0);
        if (shrunk)
            EXPECT_LT(drawn, style) << "no room beside it on a phone";
        else
            EXPECT_EQ(drawn, style);
        // The layout check may report other kinds of fault as well; only those that begin with
        // "shrunk" count here.
        for (const std::string& fault : test::textLayoutFaults(*screen->songInfoPanels().front()))
            if (fault.rfind("shrunk", 0) == 0) ADD_FAILURE() << fault;
        screen->cleanUp();
        stage->removeChild(screen);
    }
}

// Once a played round's result has come in, the winner's ring lies on the winner's picture
// (round its disc, not its time text below), each online light on its picture's rim, and the
// new-high-score mark stands clear above the player's ring.
TEST_F(ResultScreenTest, TheWinnersRingAndTheLightsSitOnThePictures) {
    struct Case {
        const char* profile;
        int userRight, opponentRight;
    };
    for (const Case& c : {Case{"iphone", 4, 2}, Case{"iphone", 1, 3}, Case{"ipad", 4, 2}}) {
        SCOPED_TRACE(std::string(c.profile) + (c.userRight > c.opponentRight ? " won" : " lost"));
        DeviceProfileScope device(c.profile);
        useStage(DeviceProfile::current().screenWidth, DeviceProfile::current().screenHeight);
        auto quiz = round(five(c.userRight, c.opponentRight), true);
        // Every case passes a new high score, but the mark is looked at only in the won ones.
        show(presenter(quiz, challenge(quiz)), Value::object({{"score", 1500}}));
        // Long enough for the result to be counted up and the ring to appear; the ring is looked
        // up by name straight afterwards and must be there.
        seconds(8);
        const bool won = c.userRight > c.opponentRight;
        const auto& winner = won ? screen->userPanel() : screen->opponentPanel();
        ASSERT_TRUE(winner && winner->pictureClip());
        // The centre comes from the photo alone, because the clip also holds the time text below
        // and its own middle lies lower. The radius is half the clip's width, which the text below
        // does not change.
        const auto discOf = [](const QuizProfilePanel& panel) {
            const auto photo = panel.pictureClip()->getChildByName("picture");
            const Rectangle held = photo->getBounds(nullptr);
            const Rectangle clip = panel.pictureClip()->getBounds(nullptr);
            return std::pair{Point{held.x + held.width / 2, held.y + held.height / 2}, clip.width / 2};
        };
        const auto ring = winner->pictureClip()->getChildByName("winnerBorder");
        ASSERT_TRUE(ring);
        const Rectangle r = ring->getBounds(nullptr);
        const auto [centre, radius] = discOf(*winner);
        EXPECT_NEAR(r.x + r.width / 2, centre.x, 1);
        EXPECT_NEAR(r.y + r.height / 2, centre.y, 1);
        // The ring may be up to a tenth wider or narrower than the picture: around a radius of 50,
        // its own may be 45 to 55.
        EXPECT_NEAR(r.width / 2, radius, radius * 0.1) << "on the picture's rim";
        const auto star = std::dynamic_pointer_cast<DisplayObjectContainer>(ring)->getChildByName("star");
        ASSERT_TRUE(star);
        EXPECT_FALSE(star->getBounds(nullptr).intersects(winner->onlineStatus()->getBounds(nullptr)))
            << "the ring's star clear of the winner's light";
        for (const auto& panel : {screen->userPanel(), screen->opponentPanel()}) {
            const Rectangle light = panel->onlineStatus()->getBounds(nullptr);
            const auto [at, rim] = discOf(*panel);
            // The distance from the picture's centre to the light's centre must equal the radius,
            // give or take half the light. With a radius of 50 and a light 20 wide, 40 to 60
            // passes, so the rim always runs through the light.
            const double off = std::hypot(light.x + light.width / 2 - at.x, light.y + light.height / 2 - at.y);
            EXPECT_NEAR(off, rim, light.width / 2) << "the light's centre on the rim";
        }
        if (won) {
            const auto mark = screen->gameResultHeader()->child("newHighScore");
            ASSERT_TRUE(mark && mark->visible());
            // Smaller y is higher up, so the mark's lower edge must lie above the ring's upper
            // one.
            EXPECT_LT(mark->getBounds(nullptr).bottom(), r.y) << "the mark clear above the ring";
        }
        screen->cleanUp();
        stage->removeChild(screen);
        // Drops the screen so that the fixture's destructor does not work on one that was built
        // for a stage size already gone.
        screen.reset();
    }
}

TEST_F(ResultScreenTest, OnAShortPhoneAHeaderReachingBelowTheRowsIsScaledDownButNeverOnATablet) {
    struct Case {
        const char* profile;
        int width;
        int height;
        bool scaled;
    };
    // 640 by 800 is too low for the header and five rows together, so the header has to give way.
    // The tablet has a much taller stage and keeps its header.
    for (const Case& c : {Case{"iphone", 640, 800, true}, Case{"ipad", 1536, 2048, false}}) {
        DeviceProfileScope device(c.profile);
        useStage(c.width, c.height);
        show(waitingRound());
        ASSERT_TRUE(screen->gameResultHeader()) << c.profile;
        // Read before any frame has run. The header is scaled only when the rows come in and their
        // top is known, which takes the two frames below.
        const double before = screen->gameResultHeader()->scaleY();
        frames(2);
        const double after = screen->gameResultHeader()->scaleY();
        if (c.scaled)
            EXPECT_LT(after, before) << c.profile;
        else
            EXPECT_EQ(after, before) << c.profile;
        screen->cleanUp();
        stage->removeChild(screen);
        screen.reset();
    }
}

TEST_F(ResultScreenTest, TheShadeUnderTheHeaderEndsAtTheRowsTopBelowANotchToo) {
    for (const char* profile : {"iphone", "iphone-notch"}) {
        SCOPED_TRACE(profile);
        DeviceProfileScope device(profile);
        useStage(DeviceProfile::current().screenWidth, DeviceProfile::current().screenHeight);
        show(waitingRound());
        seconds(2);
        const auto shade = child(screen->gameResultHeader(), "gradientBg");
        ASSERT_TRUE(shade);
        const auto& rows = screen->songInfoPanels();
        ASSERT_FALSE(rows.empty());
        const DisplayObject& first = *rows.front();
        // The row's y is its middle, so half the row height is taken off: with 133 the top lies
        // 66.5 above it. The point is given in the coordinates of the row's parent and has to be
        // turned into the stage's before the two edges can be compared.
        const double rowsTop =
            first.parent()->localToGlobal(Point{0, first.y() - screen->getQuestionTargetHeight() / 2.0}).y;
        // Its lower edge, darker than the blue beside it, hides under the first row.
        EXPECT_NEAR(shade->getBounds(stage.get()).bottom(), rowsTop, 1.5);
        screen->cleanUp();
        stage->removeChild(screen);
        screen.reset();
    }
}

// --- Tablets

TEST_F(ResultScreenTest, ARotationPutsASetStillWaitingToSlideInAtItsFinalPlace) {
    DeviceProfileScope ipad("ipad");
    const DeviceProfile& p = DeviceProfile::current();
    // Starts in landscape by swapping the profile's sides; the turn below goes to portrait.
    useStage(p.screenHeight, p.screenWidth);
    show(waitingRound());
    // No frame has run yet, so the slide-in is still to come when the tablet is turned.
    ASSERT_EQ(screen->bottomClip()->y(), stage->stageHeight()) << "still below the stage";
    turnStage(p.screenWidth, p.screenHeight);
    screen->onOrientationChanged();
    auto set = screen->bottomClip();
    ASSERT_TRUE(set);
    EXPECT_EQ(screen->bottomSet(), Set::CreateGameChallenge);
    EXPECT_LT(set->y(), stage->stageHeight());
    EXPECT_NEAR(set->y() + set->height(), stage->stageHeight(), 2) << "at its final place at once";
    // The wide tolerance allows for the margins at the sides; a set left at its unstretched width
    // would miss it.
    EXPECT_NEAR(set->width(), stage->stageWidth(), 40) << "stretched to the stage width, less its margins";
    seconds(3);
    // The slide-in that was due must have been dropped, or it would move the set once more within
    // these three seconds.
    EXPECT_NEAR(set->y() + set->height(), stage->stageHeight(), 2) << "it does not slide again";
    // A plain set is laid out again in place. The double-coins set further below is rebuilt
    // instead.
    EXPECT_EQ(set, screen->bottomClip());
}

// --- Built sets

// The sets as the screen builds them: a real quiz controller holds the rotation of pending
// challenges and the games left to create; the player is a veteran unless a case says otherwise.
class ResultScreenBuiltSetTest : public ResultScreenTest {
protected:
    ResultScreenBuiltSetTest() {
        // A player with these flags is no longer early, which opens the way to the party set. The
        // category is worked out after both flags are in place.
        user->setFlag(UserStatusService::FLAG_FTUE_COMPLETED, Value(NOW));
        user->setFlag(UserStatusService::FLAG_VETERAN, Value(5));
        UserCategory::updateIsEarly();
    }
    // The category is global and would otherwise carry the veteran over into other tests.
    ~ResultScreenBuiltSetTest() override { UserCategory::resetInstance(); }

    // A challenge with the player on side a and a bare opponent. The number goes into both ids, so
    // different numbers give different challenges and opponents.
    static PvPStatusPtr myTurn(int i) {
        auto status = std::make_shared<PvPStatus>();
        status->initWithObject(Value::object({{"pvpId", "p" + std::to_string(i)}, {"aId", ME},
                                              {"bId", "o" + std::to_string(i)}, {"opponentName", "Ann"}}));
        return status;
    }
    // The session's list of challenges, all on the player's turn, without a rotation.
    static void listOf(int count) {
        Value list = Value::list();
        for (int i = 0; i < count; ++i) list.push(Value(std::static_pointer_cast<Object>(myTurn(i))));
        SessionProxy::instance().setPvpStatusArray(list);
    }
    // A challenge the server created, which starts a rotation over every turn of the player.
    void created(int i) { quizController.updatePvpListAfterCreatingPvpStatus(myTurn(i)); }
    void doubleCoinsFor(int seconds) {
        user->updateWithObject(Value::object({{"goldRushExpiration", static_cast<int>(NOW) + seconds}}), false);
    }
    // The party set names its main button differently from the other button sets. Null if the set
    // has no such child, and it is not meant for the footer, whose button is built in another way.
    std::shared_ptr<DisplayObjectContainer> mainButton() {
        const char* name = screen->bottomSet() == Set::Party ? "button" : "nextChallengeButton";
        return std::dynamic_pointer_cast<DisplayObjectContainer>(child(screen->bottomContent(), name));
    }
    // Null when the child is missing or is not a text field, so a test checks it before reading
    // the text.
    std::shared_ptr<TextField> field(const DisplayObjectPtr& holder, const char* name) {
        return std::dynamic_pointer_cast<TextField>(child(holder, name));
    }

    QuizController quizController;
};

// How many challenges wait, and whether the button then shows a badge with their number or the
// double-coins countdown.
struct PendingCase {
    const char* name;
    bool doubleCoins;
    int pending;
    bool goldRushSet;
    const char* badgeText;  // null: no badge
    int badgeSize;  // 0: reduced below 40
};

class ResultScreenPendingTest : public ResultScreenBuiltSetTest, public testing::WithParamInterface<PendingCase> {};

TEST_P(ResultScreenPendingTest, PendingChallengesShowTheBadgeOrTheCountdownInDoubleCoins) {
    const PendingCase& c = GetParam();
    if (c.doubleCoins) doubleCoinsFor(12 * 60 + 5);
    // The list and the created challenge make one more than pending, and that one is the current
    // game. For pending 1 there are p0 and p1, and the badge reads "1".
    listOf(c.pending);
    created(c.pending);
    show(waitingRound());
    ASSERT_EQ(screen->bottomSet(), Set::NextChallenge);
    EXPECT_EQ(screen->isGoldRushSet(), c.goldRushSet);
    // A double-coins set is a class of its own, so the cast succeeds only if the right kind of
    // clip was built.
    if (c.goldRushSet) { EXPECT_TRUE(std::dynamic_pointer_cast<GoldRushNextChallengeButton>(screen->bottomClip())); }
    auto main = mainButton();
    ASSERT_TRUE(main);
    ASSERT_TRUE(field(main, "text"));
    EXPECT_EQ(field(main, "text")->text(), UIUtils::translate("NEXT_GAME_LABEL"));
    if (!c.badgeText) {
        EXPECT_FALSE(screen->badge());
        auto countdown = field(main, "expirationText");
        ASSERT_TRUE(countdown);
        // 725 seconds are 12 minutes and 5 seconds. No time runs between show and this line; a
        // call to seconds in between would change the text.
        EXPECT_EQ(countdown->text(), UIUtils::translate("GOLD_RUSH_CAROUSEL_ENDING") + " 12m 5s");
        return;
    }
    ASSERT_TRUE(screen->badge());
    EXPECT_EQ(screen->badge()->parent(), main.get()) << "on the main button";
    auto number = field(screen->badge(), "textfield");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->text(), c.badgeText);
    const std::optional<int> size = number->getTextFormat().size;
    ASSERT_TRUE(size);
    // A count of one digit is drawn at 40. "100" only has to be smaller, so the exact result of
    // the fitting is left open.
    if (c.badgeSize > 0)
        EXPECT_EQ(*size, c.badgeSize);
    else
        EXPECT_LT(*size, 40) << "a long count is reduced";
}

INSTANTIATE_TEST_SUITE_P(Pending, ResultScreenPendingTest,
                         testing::Values(PendingCase{"one", false, 1, false, "1", 40},
                                         PendingCase{"hundred", false, 100, false, "100", 0},
                                         PendingCase{"doubleCoins", true, 1, true, nullptr, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultScreenBuiltSetTest, TheNextGameLabelAndTheBadgeFitTheButtonInEveryLanguage) {
    // One device and language, and whether the label has to give up some size to make room for the
    // badge.
    struct Case {
        const char* device;
        const char* language;
        bool shrunkForTheBadge;
    };
    // A tablet's stretched button holds every label at its size.
    for (const Case c : {Case{"iphone", "en", false}, {"iphone", "id", true}, {"iphone", "ru", true},
                         {"iphone", "de", false}, {"iphone", "pt", false}, {"iphone", "fr", false},
                         {"ipad", "en", false}, {"ipad", "id", false}, {"ipad", "ru", false}}) {
        SCOPED_TRACE(c.device);
        DeviceProfileScope device(c.device);
        const DeviceProfile& p = DeviceProfile::current();
        useStage(p.screenWidth, p.screenHeight);
        // The language has to be loaded before the screen is built, since the label is set and
        // fitted at that time.
        TranslationManager::instance().importTextForLocale(c.language);
        listOf(1);
        created(1);
        show(waitingRound());
        auto main = mainButton();
        ASSERT_TRUE(main && screen->badge()) << c.language;
        auto label = field(main, "text");
        // Everything is measured in the main button's own coordinates, so the button's place and
        // scale on the stage don't matter. Child 0 is its background.
        const Rectangle button = main->getChildAt(0)->getBounds(main.get());
        const Rectangle badge = screen->badge()->getBounds(main.get());
        // Text starts a gutter's width inside its field, so the visible line and not the field's
        // box is compared with the badge.
        const double lineLeft = label->x() + TextEngine::GUTTER;
        const double lineRight = lineLeft + label->textWidth();
        EXPECT_GT(lineLeft, button.x) << c.language << ": " << label->text();
        EXPECT_LT(lineRight, badge.x) << c.language << ": before the badge";
        EXPECT_LT(badge.right(), button.right()) << c.language;
        const int style = *label->defaultTextFormat().size;
        const int size = *label->getTextFormat().size;
        // A label may shrink by 15 percent at most: one made at 40 must still be drawn at 34 or
        // more.
        EXPECT_GE(size, 0.85 * style) << c.language << " on " << label->numLines() << " lines";
        // Works in both directions: a label listed as shrunk has to be smaller, and one that is
        // not must keep its full size.
        EXPECT_EQ(size < style, c.shrunkForTheBadge) << c.language;
        // One line or two, the text keeps a margin inside the button's height.
        EXPECT_GE(label->y() + TextEngine::GUTTER, button.y + 8) << c.language;
        EXPECT_LE(label->y() + TextEngine::GUTTER + label->textHeight(), button.bottom() - 8) << c.language;
        const double middle = label->y() + TextEngine::GUTTER + label->textHeight() / 2;
        // The clip draws the English label a little above the middle.
        EXPECT_NEAR(middle, button.y + button.height / 2, 5) << c.language << ": about the button's middle";
        screen->cleanUp();
        stage->removeChild(screen);
    }
    // The translations are shared by all tests, so English is loaded again at the end.
    TranslationManager::instance().importTextForLocale("en");
}

TEST_F(ResultScreenBuiltSetTest, TheReplayLabelStandsLeftOfItsCoinAtItsOwnSizeInEveryLanguage) {
    // One device and language, and the number of lines the label breaks into beside the coin.
    struct Case {
        const char* device;
        const char* language;
        int lines;
    };
    UserStatusService::setHomeTipComplete();
    // With the home tip complete, VIP is what gives the practice round its try-again set.
    host.currentUserVip = true;
    // A tablet's widened button holds every label on one line, the label and its coin centred on it.
    for (const Case c : {Case{"iphone", "en", 1}, {"iphone", "ru", 1}, {"iphone", "id", 2}, {"iphone", "de", 2},
                         {"iphone", "pl", 2}, {"iphone", "nl", 2}, {"ipad", "en", 1}, {"ipad", "id", 1},
                         {"ipad", "de", 1}, {"ipad", "es", 1}, {"ipad", "fr", 1}, {"ipad", "pt", 1}}) {
        SCOPED_TRACE(std::string(c.device) + " " + c.language);
        DeviceProfileScope device(c.device);
        const DeviceProfile& p = DeviceProfile::current();
        useStage(p.screenWidth, p.screenHeight);
        TranslationManager::instance().importTextForLocale(c.language);
        show(practiceRound());
        ASSERT_EQ(screen->bottomSet(), Set::TryAgain);
        auto main = mainButton();
        ASSERT_TRUE(main);
        auto label = field(main, "text");
        const DisplayObjectPtr coin = child(main, "textCoin");
        ASSERT_TRUE(label && coin);
        EXPECT_EQ(label->text(), UIUtils::translate("PLAY_AGAIN_FOR"));
        EXPECT_EQ(label->numLines(), c.lines) << label->text();
        // Set as it is, never fitted: every line at the label's own size.
        EXPECT_EQ(*label->getTextFormat().size, *label->defaultTextFormat().size);
        const Rectangle button = main->getChildAt(0)->getBounds(main.get());
        const double coinLeft = coin->getBounds(main.get()).x;
        for (int line = 0; line < label->numLines(); ++line) {
            const auto metrics = label->getLineMetrics(line);
            ASSERT_TRUE(metrics);
            const double width = metrics->width;
            // Lines are centred in the field, so a line's right end is the field's x plus half of
            // the two widths together. With x 20, a field of 300 and a line of 200, the line runs
            // from 70 to 270.
            const double right = label->x() + (label->width() + width) / 2;
            EXPECT_LE(right, coinLeft - 8) << "line " << line << " keeps a margin from the coin";
            EXPECT_GE(right - width, button.x + 8) << "line " << line;
        }
        EXPECT_GE(label->y() + TextEngine::GUTTER, button.y + 6);
        EXPECT_LE(label->y() + TextEngine::GUTTER + label->textHeight(), button.bottom() - 6);
        const double middle = label->y() + TextEngine::GUTTER + label->textHeight() / 2;
        EXPECT_NEAR(middle, button.y + button.height / 2, 2) << "about the button's middle";
        if (DeviceUtil::isTablet()) {
            // The widest line decides where the text begins. The room to its left must match the
            // room to the right of the coin, which shows that label and coin were centred as one
            // group.
            const double lineLeft = label->x() + (label->width() - label->textWidth()) / 2;
            const double gapLeft = lineLeft - button.x;
            const double gapRight = button.right() - coin->getBounds(main.get()).right();
            EXPECT_NEAR(gapLeft, gapRight, 4) << "the label and its coin stand in the button's middle";
        }
        screen->cleanUp();
        stage->removeChild(screen);
    }
    TranslationManager::instance().importTextForLocale("en");
}

TEST_F(ResultScreenBuiltSetTest, DoubleCoinsShowOnChallengeSetsOnlyNeverInPractice) {
    // Double coins run through all three screens, so it is the kind of round that decides whether
    // they are shown.
    doubleCoinsFor(600);
    UserStatusService::setHomeTipComplete();
    show(practiceRound());
    EXPECT_EQ(screen->bottomSet(), Set::CreateGamePractice);
    EXPECT_FALSE(screen->isGoldRushSet());
    screen->cleanUp();
    stage->removeChild(screen);

    show(waitingRound());
    // There are no challenges in the session, so even a veteran gets the create-game set here.
    EXPECT_EQ(screen->bottomSet(), Set::CreateGameChallenge);
    EXPECT_TRUE(std::dynamic_pointer_cast<GoldRushNextChallengeButton>(screen->bottomClip()));
    screen->cleanUp();
    stage->removeChild(screen);

    auto quiz = round(five(4, 1));
    show(presenter(quiz, challenge(quiz)));
    seconds(3);
    ASSERT_EQ(screen->bottomSet(), Set::Footer);
    auto footer = std::dynamic_pointer_cast<GoldRushNextButton>(screen->bottomClip());
    ASSERT_TRUE(footer);
    EXPECT_TRUE(footer->isCounting());
    auto label = field(child(screen->bottomContent(), "button"), "text");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), UIUtils::translate("PICK_YOUR_PLAYLIST_LABEL"));
    // The tap goes to the footer's content and not to the button in it, because the whole footer
    // answers.
    tap(screen->bottomContent());
    seconds(0.3);
    EXPECT_EQ(leaves, std::vector<std::string>{"continue_pvp"});
    // The test's own pointer keeps the footer alive after the clean-up, which is why it can still
    // be asked. A countdown that went on would be seen here.
    EXPECT_FALSE(footer->isCounting()) << "the clean-up took the footer off the stage";
}

TEST_F(ResultScreenBuiltSetTest, TheCreateGameSetOfAChallengeLeavesHomeWhenNoGameIsLeft) {
    struct Case {
        int gamesLeft;
        const char* label;
        const char* leave;
    };
    for (const Case& c : {Case{0, "CONTINUE_BTN", "return_to_home_screen"}, Case{5, "CREATE_GAME_BTN", "go_to_next_challenge"}}) {
        SCOPED_TRACE(c.label);
        // Set before the screen is built, because the label and its leave are chosen along with
        // the set.
        quizController.remainingGamesUserCanCreate = c.gamesLeft;
        show(waitingRound());
        seconds(3);
        // The set is the same with or without games left; only its label and the place it leads to
        // change.
        ASSERT_EQ(screen->bottomSet(), Set::CreateGameChallenge);
        auto main = mainButton();
        ASSERT_TRUE(main && field(main, "text"));
        EXPECT_EQ(field(main, "text")->text(), UIUtils::translate(c.label));
        // Drops the request the waiting round has recorded, so that the tap's leave stands alone
        // in the list.
        leaves.clear();
        tap(main);
        EXPECT_EQ(leaves, std::vector<std::string>{c.leave});
        stage->removeChild(screen);
    }
}

TEST_F(ResultScreenBuiltSetTest, PressedLooksAreSetOnTheSetsThatHaveThem) {
    struct Case {
        const char* name;
        // A function rather than a finished round, so that each round is prepared just before it
        // is shown. The next-challenge case fills the session's list; done in advance, it would
        // turn the create-game case into a next-challenge one.
        std::function<QuizPresenterPtr()> round;
        Set set;
        bool pressedLook;
    };
    UserStatusService::setHomeTipComplete();
    host.currentUserVip = true;
    // Captures nothing, which works because the functions it calls need no fixture object.
    auto won = [] {
        auto quiz = round(five(4, 1));
        return presenter(quiz, challenge(quiz));
    };
    const Case cases[] = {
        {"create game", [this] { return waitingRound(); }, Set::CreateGameChallenge, true},
        {"try again", [this] { return practiceRound(); }, Set::TryAgain, true},
        {"next challenge", [this] { listOf(1), created(1); return waitingRound(); }, Set::NextChallenge, false},
        {"footer", won, Set::Footer, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.round());
        seconds(3);
        ASSERT_EQ(screen->bottomSet(), c.set);
        if (c.set == Set::Footer) {
            // In the footer the pressed look belongs to the inner button, while the touches are
            // taken by the content around it.
            auto button = child(child(screen->bottomContent(), "button"), "button");
            EXPECT_TRUE(ButtonHelper::isFrameStateButton(button.get()));
            EXPECT_TRUE(ButtonHelper::hasHandlers(screen->bottomContent().get())) << "the whole footer takes the touches";
        } else {
            // The next-challenge set is the one without a pressed look, and its home button has to
            // agree with its main button.
            EXPECT_EQ(ButtonHelper::isFrameStateButton(mainButton().get()), c.pressedLook);
            EXPECT_EQ(ButtonHelper::isFrameStateButton(child(screen->bottomContent(), "homeButton").get()), c.pressedLook);
        }
        screen->cleanUp();
        stage->removeChild(screen);
    }
}

TEST_F(ResultScreenBuiltSetTest, OnATabletAPressedButtonKeepsItsStretchedShapes) {
    DeviceProfileScope ipad("ipad");
    const DeviceProfile& p = DeviceProfile::current();
    useStage(p.screenWidth, p.screenHeight);
    // Both passes run with double coins, so the shapes of the double-coins button set and of its
    // footer are the ones tested.
    doubleCoinsFor(600);
    auto won = [] {
        auto quiz = round(five(4, 1));
        return presenter(quiz, challenge(quiz));
    };
    for (bool footer : {false, true}) {
        SCOPED_TRACE(footer ? "footer" : "button set");
        show(footer ? won() : waitingRound());
        seconds(3);
        ASSERT_TRUE(screen->isGoldRushSet());
        std::vector<std::shared_ptr<MovieClip>> buttons;
        if (footer) {
            buttons.push_back(std::dynamic_pointer_cast<MovieClip>(child(screen->bottomContent(), "button")));
        } else {
            buttons.push_back(std::dynamic_pointer_cast<MovieClip>(mainButton()));
            buttons.push_back(std::dynamic_pointer_cast<MovieClip>(child(screen->bottomContent(), "homeButton")));
        }
        for (const auto& button : buttons) {
            ASSERT_TRUE(button && button->numChildren() > 0);
            // The button's shapes come first: its background, or the footer's shadow and face.
            const double stretched = button->getChildAt(0)->width();
            for (const char* label : {"clicked", "normal"}) {
                ButtonHelper::safeGoLabel(button.get(), label);
                // Looks at two children at most, as the shapes come first. Texts and the icon are
                // passed over, because they are not stretched.
                for (int i = 0; i < std::min(2, button->numChildren()); ++i) {
                    const auto shape = button->getChildAt(i);
                    if (std::dynamic_pointer_cast<TextField>(shape) || shape->name() == "icon") continue;
                    EXPECT_EQ(shape->width(), stretched) << label << " " << i;
                }
            }
        }
        screen->cleanUp();
        stage->removeChild(screen);
    }
}

TEST_F(ResultScreenBuiltSetTest, ThePartySetShowsTheBadgeOfThePartyOfInterestOrItsFirstFrame) {
    FakePartyService parties;
    FakePartyBadgeViewFactory badges;
    // Six is the smallest number of challenges that gives the party set; with no rotation started
    // none of them is pending.
    listOf(6);
    show(waitingRound());
    ASSERT_EQ(screen->bottomSet(), Set::Party);
    auto holder = std::dynamic_pointer_cast<MovieClip>(child(mainButton(), "badge"));
    ASSERT_TRUE(holder);
    // Without a party of interest the holder stays on its first frame and the badge factory is not
    // asked for anything.
    EXPECT_EQ(holder->currentFrame(), 1) << "no party of interest";
    EXPECT_TRUE(badges.shown.empty());
    screen->cleanUp();
    stage->removeChild(screen);

    parties.partyOfInterest = std::make_shared<Party>("party-1");
    parties.partyOfInterest->updateWithObject(Value::object({{"badgeId", "summer"}}));
    show(waitingRound());
    ASSERT_EQ(screen->bottomSet(), Set::Party);
    // Exactly one badge is made, and it goes into the holder of the second screen's button.
    EXPECT_EQ(badges.shown, std::vector<std::string>{"summer:0"});
    ASSERT_EQ(badges.holders.size(), 1u);
    EXPECT_EQ(badges.holders[0], child(mainButton(), "badge"));
}

TEST_F(ResultScreenBuiltSetTest, ARotationHandsTheCountdownToTheRebuiltDoubleCoinsSet) {
    DeviceProfileScope ipad("ipad");
    const DeviceProfile& p = DeviceProfile::current();
    useStage(p.screenWidth, p.screenHeight);
    doubleCoinsFor(600);
    listOf(1);
    created(1);
    show(waitingRound());
    seconds(3);
    // Keeps the old clip alive across the turn, so that its countdown can still be checked after
    // the screen has let it go.
    auto before = std::dynamic_pointer_cast<GoldRushNextChallengeButton>(screen->bottomClip());
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->isCounting());
    turnStage(p.screenHeight, p.screenWidth);
    screen->onOrientationChanged();
    auto after = std::dynamic_pointer_cast<GoldRushNextChallengeButton>(screen->bottomClip());
    ASSERT_TRUE(after);
    // This set is built anew for the new width. The countdown must move with it, or two clips
    // would be counting at once.
    EXPECT_NE(after, before);
    EXPECT_FALSE(before->isCounting()) << "the removed clip stopped its countdown";
    EXPECT_TRUE(after->isCounting());
    // The countdown takes the badge's place, and the rebuild must not bring a badge back onto the
    // main button.
    EXPECT_FALSE(screen->badge() && screen->badge()->parent() == mainButton().get());
}

TEST_F(ResultScreenBuiltSetTest, ARotatedTabletKeepsThePartySetAfterAPendingChallengeArrived) {
    DeviceProfileScope ipad("ipad");
    const DeviceProfile& p = DeviceProfile::current();
    useStage(p.screenWidth, p.screenHeight);
    listOf(6);
    show(waitingRound());
    seconds(3);
    ASSERT_EQ(screen->bottomSet(), Set::Party);
    // Starts a rotation while the party set is already showing, which leaves six challenges
    // pending.
    created(6);
    ASSERT_EQ(quizController.getCachedPendingChallengeNumber(), 6);
    turnStage(p.screenHeight, p.screenWidth);
    screen->onOrientationChanged();
    // Chosen afresh, the set would now be the next-challenge one, since pending challenges go
    // first. A turn must keep the set the player sees, and the tap below proves that its leave was
    // kept too.
    EXPECT_EQ(screen->bottomSet(), Set::Party);
    auto set = screen->bottomClip();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->parent(), screen.get());
    EXPECT_NEAR(set->width(), stage->stageWidth(), 2) << "stretched to the new width";
    EXPECT_LE(set->y() + set->height(), stage->stageHeight() + 1);
    EXPECT_GT(set->y(), stage->stageHeight() / 2.0);
    leaves.clear();
    tap(mainButton());
    EXPECT_EQ(leaves, std::vector<std::string>{"go_to_party_list"});
}

// --- Clean-up

// On a screen lower than its width asks for, a button's drawn shapes lose 20 units of height
// around their middle; its label stays. Elsewhere nothing changes.
TEST_F(ResultScreenTest, ALowScreenLowersTheDrawnPartsOfAButton) {
    // A background that starts at 0 and is 100 high, and a label at y 24, stand in for a real
    // button: one drawn part and one text.
    auto build = [] {
        auto button = std::make_shared<MovieClip>();
        auto back = std::make_shared<Shape>();
        back->graphics().beginFill(0x23DB93);
        back->graphics().drawRect(0, 0, 480, 100);
        button->addChild(back);
        auto label = std::make_shared<TextField>();
        label->setY(24);
        button->addChild(label);
        return button;
    };
    struct Case {
        int width, height;
        bool low;
    };
    // 640 by 1136 is 1.775 times as high as it is wide, 1536 by 2048 only 1.33 times, so the
    // tablet is the low one although it has more units of height.
    for (const Case& c : {Case{640, 1136, false}, Case{1536, 2048, true}}) {
        useStage(c.width, c.height);
        auto button = build();
        EXPECT_EQ(ResultScreen::reduceHeightIfNeeded(button), c.low) << c.width;
        const auto back = button->getChildAt(0);
        // 100 shrinks to 80 and moves down by 10, so the shape runs from 10 to 90 and its middle
        // stays at 50.
        EXPECT_NEAR(back->height(), c.low ? 80 : 100, 0.01) << c.width;
        EXPECT_NEAR(back->y(), c.low ? 10 : 0, 0.01) << c.width;
        EXPECT_EQ(button->getChildAt(1)->y(), 24) << "the label stays";
    }
}

TEST_F(ResultScreenTest, AfterCleanUpNothingRunsOnAndTheBackCallbackIsGone) {
    show(waitingRound());
    // Two frames bring the rows in and leave the set about to slide, so the clean-up has running
    // work to stop.
    frames(2);
    screen->cleanUp();
    EXPECT_FALSE(NativeApplicationBackButtonUtil::hasBackCallback());
    EXPECT_EQ(screen->numChildren(), 0);
    // Gives anything that was still waiting five seconds to fire. The relayout that follows must
    // not build the set again on an empty screen.
    seconds(5);
    screen->onOrientationChanged();
    EXPECT_EQ(screen->numChildren(), 0) << "a relayout after clean-up does nothing";
    EXPECT_TRUE(screen->songInfoPanels().empty());
}

TEST_F(ResultScreenTest, AScreenDroppedMidAnimationLeavesNothingThatCallsBack) {
    // Double coins add a running countdown to what has to be let go.
    user->updateWithObject(Value::object({{"goldRushExpiration", static_cast<int>(NOW) + 600}}), false);
    struct Case {
        const char* name;
        bool waiting;
        bool cleanUpFirst;
    };
    // Both flows are dropped halfway in, once after cleanUp and once by removal alone. Taking the
    // screen off the stage must therefore be enough to end its work.
    for (const Case& c : {Case{"waiting, cleaned up", true, true}, Case{"waiting, only dropped", true, false},
                          Case{"fast, cleaned up", false, true}, Case{"fast, only dropped", false, false}}) {
        SCOPED_TRACE(c.name);
        auto quiz = round(five(4, 1), !c.waiting);
        show(presenter(quiz, challenge(quiz)));
        screen->prepareForTransitionIn();
        seconds(0.4);  // rows, header and bottom set on their way in
        ASSERT_TRUE(screen->bottomClip());
        // A weak pointer does not keep the screen alive, so it shows whether the test's pointer
        // and the stage were the last owners. A timer or listener that still held the screen would
        // keep it from expiring.
        const std::weak_ptr<ResultScreen> weak = screen;
        const std::size_t sounds_before = sounds.played.size();
        // Forgets the request of the waiting round, so anything found at the end came after the
        // drop.
        leaves.clear();
        if (c.cleanUpFirst) screen->cleanUp();
        stage->removeChild(screen);
        screen.reset();
        EXPECT_TRUE(weak.expired()) << "nothing the screen set going keeps it alive";
        // Runs past every animation and then sends the two global signals, a turn and the back
        // key. A callback left behind would show as a sound, a leave or a crash.
        seconds(6);
        OrientationChangeListener::orientationChanged().dispatch();
        backKey();
        EXPECT_EQ(stage->numChildren(), 0);
        EXPECT_EQ(sounds.played.size(), sounds_before);
        EXPECT_TRUE(leaves.empty());
    }
}

TEST_F(ResultScreenTest, EveryRemovalFromTheStagePaintsItWhite) {
    show(practiceRound());
    // Removed without cleanUp, so the screen still works and can be put back. The colour is tied
    // to joining and leaving the stage: each return brings the practice colour again, and the
    // second removal has to paint just like the first.
    stage->removeChild(screen);
    EXPECT_EQ(stage->color(), ResultScreen::AWAY_COLOR);
    stage->addChild(screen);
    EXPECT_EQ(stage->color(), ResultScreen::PRACTICE_COLOR);
    stage->removeChild(screen);
    EXPECT_EQ(stage->color(), ResultScreen::AWAY_COLOR);
}

}  // namespace
}  // namespace qx::test
