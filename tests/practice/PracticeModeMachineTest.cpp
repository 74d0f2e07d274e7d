/*
 * Plays practice games through the quiz controller and checks the states they pass, the requests
 * they send, the player's balance and saved answers, and the navigation the host records. A game
 * fetches its questions, plays the round, posts the result and waits for the player to choose
 * where to go next; the tests push it along by answering the scripted transport and dispatching
 * the quiz machine's signals. Posting and leaving overlap, so a game that was left stays in its
 * finished state until the post has ended. Tests that watch such a game hold their own pointer to
 * its machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "core/value/Json.h"
#include "practice/PracticeModeMachine.h"
#include "practice/PracticeModeStatePrepareQuiz.h"
#include "pvp/BotService.h"
#include "pvp/QuizControllerFixture.h"
#include "quiz/QuizMachine.h"
#include "quiz/RoundData.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserStatusService.h"
#include "support/FakeAchievementController.h"
#include "support/FakePartyService.h"
#include "support/FakePlayQuizScreen.h"
#include "support/FakeSound.h"

namespace qx {
namespace {

using test::RoundData;
using Strings = std::vector<std::string>;

// Both paths are compared with the end of a request's URL, so the server address in front does not
// matter.
constexpr const char* GET = "api/v3/pvp/quiz/bots/get";
constexpr const char* FINISH = "api/v3/pvp/quiz/bots/finish";


// Practice games through the quiz controller over the challenge world: scripted transport,
// the host recording home and popups, the quiz screen standing in.
class PracticeModeMachineTest : public test::QuizControllerFixture {
protected:
    // The members are built before this body runs, so user is ready to be handed to the session.
    // Ten coins cover the price of a game unless a test sets another balance.
    PracticeModeMachineTest() {
        user->updateWithObject(Value::object({{"id", ME}}), false);
        proxy().setUser(user);
        user->setCash(10);
    }

    std::shared_ptr<PracticeModeMachine> practice() const {
        // The cast yields null when the current machine is no practice game, so the result may be
        // used directly only while one is running.
        return std::dynamic_pointer_cast<PracticeModeMachine>(quizController.stateMachine());
    }
    // A quiz reply of five questions on playlist 42, each right at 0.
    static Value quizReply(std::optional<int> userCash = 9, std::optional<int> genreXp = std::nullopt) {
        Value questions = Value::list();
        for (int q = 0; q < 5; ++q) questions.push(RoundData::question("q" + std::to_string(q)));
        Value datas = Value::object({{"genreId", "42"}, {"questions", questions}});
        // A missing argument leaves the key out of the reply, which is a different case from
        // sending it as 0.
        if (genreXp) datas.set("genreXp", *genreXp);
        Value reply = Value::object({{"quizDatas", datas}});
        if (userCash) reply.set("userCash", *userCash);
        return reply;
    }
    // A game on playlist 42 up to its round, played: the result is being posted.
    void playToResults() {
        quizController.playPracticeMode("42");
        // A failed ASSERT returns from this helper alone; the calling test carries on from
        // whatever state was reached.
        ASSERT_EQ(stateName(), "PracticeModeStatePrepareQuiz");
        ASSERT_TRUE(respond(GET, quizReply()));
        ASSERT_EQ(stateName(), "PracticeModeStatePlayQuiz");
        // The round is ended by its signal without any answer from the player, which spares the
        // tests from playing five questions on a screen.
        practice()->quizMachine->quizFinished.dispatch();
        ASSERT_EQ(stateName(), "PracticeModeStateResults");
    }
    // Fails each open request to path until condition holds.
    bool failUntil(const std::string& path, const std::function<bool()>& condition) {
        // The condition is tested before each pass, so no request is failed once it holds. Twenty
        // passes bound the loop in case it never does.
        for (int i = 0; i < 20 && !condition(); ++i) {
            for (auto& connection : http.sent)
                if (connection->isOpen() && endsWith(connection->request.url, path)) connection->ioError();
            // Moving the clock on lets delayed retries go out, so the next pass finds an open
            // request to fail.
            loop().advance(10000);
        }
        // Asked again, because the loop also ends when its passes run out.
        return condition();
    }
    // Whether a printed line or a client log holds text.
    bool logHeard(const std::string& text) const {
        for (const auto& line : console)
            if (line.find(text) != std::string::npos) return true;
        for (const auto& entry : clientLogs.entries)
            if (entry.message.find(text) != std::string::npos) return true;
        return false;
    }
    // Counts whole entries, so a popup has to be named with its title, body and button exactly as
    // the host recorded them.
    int count(const std::string& call) const { return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), call)); }

    std::shared_ptr<User> user = std::make_shared<User>();
    test::PlayQuizScreenStandIn quizScreens;
    test::FakeSongPlayerManager songs;
    test::FakeAchievementController achievements;
    test::FakePartyService party;
};

TEST_F(PracticeModeMachineTest, TheRecordIsTheBotsRoundWaitingForThePlayerAtThePlayersExperience) {
    // The level stored for playlist 42 serves as the player's experience there. The record takes
    // the reply's genreXp when it is above 0, as with 7, and otherwise this 12; playlist 77 has no
    // entry and gives 0.
    user->updateWithObject(Value::object({{"genres", Value::object({{"42", Value::object({{"level", 12}, {"activated", true}})}})}}),
                           false);
    struct Case {
        const char* name;
        std::string genreId;
        std::optional<int> genreXp;
        int xp;
    };
    const std::vector<Case> cases = {
        {"genreXp given", "42", 7, 7},
        {"no genreXp: the player's", "42", std::nullopt, 12},
        {"genreXp 0: the player's", "42", 0, 12},
        {"a playlist never played", "77", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Value datas = quizReply(9, c.genreXp).get("quizDatas");
        datas.set("genreId", c.genreId);
        // The record is built by a static function from the reply's data and the bot's id, so no
        // game has to be running.
        const Value record = PracticeModeStatePrepareQuiz::practiceQuizRecord(datas, BotService::practiceBotId());
        EXPECT_EQ(record.get("createdBy").text(), BotService::practiceBotId());
        EXPECT_EQ(record.get("currentState").text(), "secondPlayerTurn");
        EXPECT_EQ(record.get("linkType").text(), "practice");
        EXPECT_EQ(record.get("genreId").text(), c.genreId);
        // Both sides get the same number, which puts the bot level with the player.
        EXPECT_EQ(record.get("userLevel").toInt(), c.xp);
        EXPECT_EQ(record.get("opponentLevel").toInt(), c.xp);
        EXPECT_EQ(record.get("questions").size(), 5u);
        EXPECT_TRUE(record.get("lastNotification").isNull());
        EXPECT_EQ(record.get("genreName").text(), "") << "a playlist the catalogue lacks";
    }
}

TEST_F(PracticeModeMachineTest, WithoutCoinsTheCoinPopupOffersThemAndDecliningEndsTheGameWhereItStarted) {
    user->setCash(0);
    quizController.playPracticeMode();
    ASSERT_TRUE(manager->shopPopupController());
    auto* shop = dynamic_cast<test::RecordingShopPopupController*>(manager->shopPopupController());
    ASSERT_TRUE(shop && shop->coinPopup);
    EXPECT_EQ(shop->coinPopup->purchase.get("productId").text(), "practice_game");
    EXPECT_EQ(shop->coinPopup->purchase.get("price").toInt(), 1);
    // Cleared once the popup is up, so that whatever is recorded from here on comes from
    // declining.
    host.calls.clear();
    // Held here so that the state can still be read after the game has ended.
    const auto machine = practice();
    // Failing the popup's future stands for the player turning the offer down.
    shop->coinFuture->fail(Value("declined"));
    EXPECT_EQ(machine->currentState()->getStateName(), "PracticeModeStateDestroy");
    EXPECT_TRUE(host.calls.empty()) << "no navigation";
    // The coin check comes before the request, so a declined game never asks the server for
    // questions.
    EXPECT_EQ(requestsTo(GET), 0);
    const auto actions = events("pageAction");
    ASSERT_FALSE(actions.empty());
    EXPECT_EQ(actions.back()["pageItemRef"].text(), "false");
    EXPECT_EQ(actions.back()["pageName"].text(), "practice coin popup");
}

TEST_F(PracticeModeMachineTest, OneCoinPassesAndTheBalanceMovesOnlyWithTheReplysUserCash) {
    struct Case {
        const char* name;
        // A Value and not a number, so that the reply can carry malformed balances such as 2.5 or
        // -3. These leave the old balance of 1 in place, while 0 is a proper balance and is
        // applied.
        Value userCash;
        int after;
    };
    const std::vector<Case> cases = {
        {"a balance", Value(0), 0},
        {"no userCash", Value(), 1},
        {"not a whole number", Value(2.5), 1},
        {"below 0", Value(-3), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, since the first one brings the balance down to 0.
        user->setCash(1);
        quizController.playPracticeMode("42");
        ASSERT_EQ(stateName(), "PracticeModeStatePrepareQuiz") << "no catalogue refresh, no pick";
        EXPECT_EQ(user->cash(), 1) << "nothing taken on the device";
        EXPECT_EQ(fieldOf(GET, "genreId").value_or(""), "42");
        ASSERT_TRUE(quizScreens.last()) << "the loading screen at once";
        // Built without userCash, so the key appears only if the case adds it below; a null in the
        // table stands for a reply lacking it.
        Value reply = quizReply(std::nullopt);
        if (!c.userCash.isNull()) reply.set("userCash", c.userCash);
        ASSERT_TRUE(respond(GET, reply));
        EXPECT_EQ(stateName(), "PracticeModeStatePlayQuiz");
        EXPECT_EQ(user->cash(), c.after);
        const auto& quiz = practice()->pvpModel()->currentQuiz;
        ASSERT_TRUE(quiz);
        EXPECT_EQ(quiz->getCreator(), BotService::practiceBotId());
        // A time of -1 marks an open question. The bot stays one question ahead of the player, so
        // after the start only the first is filled in.
        EXPECT_NE(quiz->getQuestions()[0]->getOpponentAnswerTime(), -1) << "the bot answered the first question";
        EXPECT_EQ(quiz->getQuestions()[1]->getOpponentAnswerTime(), -1);
        EXPECT_EQ(practice()->pvpModel()->opponentName, "Cadence R.");
        // Ends the game so that the next case starts from none.
        quizController.cancelQuiz();
    }
}

TEST_F(PracticeModeMachineTest, AFailedQuizRequestGoesHomeWithoutAPopup) {
    struct Case {
        const char* name;
        std::string body;
        std::string warning;
    };
    // An error the server names is carried into the warning; a body that cannot be parsed, the
    // empty one included, is reported as UNKNOWN.
    const std::vector<Case> cases = {
        {"an error", R"({"error":"NOT_ENOUGH_CASH"})", "[PracticeModeStatePrepareQuiz.onQuizGetResult] - FAIL, NOT_ENOUGH_CASH"},
        {"not JSON", "{", "[PracticeModeStatePrepareQuiz.onQuizGetResult] - FAIL, UNKNOWN"},
        {"empty", "", "[PracticeModeStatePrepareQuiz.onQuizGetResult] - FAIL, UNKNOWN"},
    };
    // Warnings printed.
    Logger::init(LogLevel::DEBUG, LogLevel::ERROR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, because the single trip home is counted below.
        host.calls.clear();
        quizController.playPracticeMode("42");
        // The body goes to the connection as raw text, since broken JSON cannot be written as a
        // Value. Requests answered in earlier cases are still in the list but no longer open, so
        // they are passed over.
        for (auto& connection : http.sent)
            if (connection->isOpen() && endsWith(connection->request.url, GET)) connection->respond(c.body);
        EXPECT_EQ(stateName(), "PracticeModeStateDestroy");
        EXPECT_EQ(count("mainScreen"), 1);
        EXPECT_TRUE(SessionFixture::popups().empty());
        EXPECT_TRUE(logHeard(c.warning));
    }
}

TEST_F(PracticeModeMachineTest, ASuccessfulResultAppliesTheReplyClearsTheProgressAndSignalsTheSend) {
    // Progress saved under another round's id: a successful post clears everything kept against
    // this bot, not just the round played.
    user->setQuizProgressWith(BotService::practiceBotId(), "old", Value::list({Value(1)}));
    int sent = 0;
    quizController.quizResultsSent.add([&] { ++sent; });
    playToResults();
    const auto machine = practice();
    ASSERT_TRUE(machine->waitingForAllAsyncCalls);
    // The form field holds a JSON text, so it is parsed before its entries are counted. All five
    // questions have an entry although the player answered none.
    const Value answers = Json::parse(fieldOf(FINISH, "answers").value_or("")).getRight();
    EXPECT_EQ(answers.size(), 5u);
    EXPECT_EQ(fieldOf(FINISH, "genreId").value_or(""), "42");
    EXPECT_EQ(Json::parse(fieldOf(FINISH, "questions").value_or("")).getRight().size(), 5u);
    ASSERT_TRUE(respond(FINISH, Value::object({{"cash", 14},
                                               {"powerups", 3},
                                               {"race", Value::object({{"genreId", "42"}})},
                                               {"badges", Value::object({{"b1", 1}})}})));
    // The future is already complete when respond returns, so the checks below need no turn of the
    // loop.
    EXPECT_TRUE(machine->waitingForAllAsyncCalls->isSuccess());
    EXPECT_EQ(user->cash(), 14);
    EXPECT_EQ(user->powerups(), 3);
    EXPECT_TRUE(machine->quizMachine->getPresenter()->masteryRaceInfo);
    EXPECT_FALSE(party.calls.empty());
    EXPECT_TRUE(user->getQuizProgressWith(BotService::practiceBotId(), "old").empty());
    EXPECT_EQ(sent, 1);
}

TEST_F(PracticeModeMachineTest, TwoFailedPostsShowBothPopupsGoHomeKeepTheAnswersAndFailTheFuture) {
    playToResults();
    const auto machine = practice();
    // Taken before the failures so that its outcome can be checked at each stage.
    const FuturePtr future = machine->waitingForAllAsyncCalls;
    // The first post fails for good only after its retries, and then the popup offers another try.
    ASSERT_TRUE(failUntil(FINISH, [&] { return count("oneButtonPopup:CONNECTION_ERROR_POPUP_TITLE/SEND_CHALLENGE_FAIL_POPUP_BODY/RETRY_BTN") == 1; }));
    // Saved answers are filed under the bot and the round, so the round's id is needed to find
    // them.
    const std::string roundId = machine->pvpModel()->currentQuiz->getQuizUId();
    EXPECT_EQ(user->getQuizProgressWith(BotService::practiceBotId(), roundId).size(), 5u) << "the answers are kept";
    // The player can still try again, so the outcome stays open until the second post has failed
    // too.
    EXPECT_FALSE(future->isComplete());
    // Closing the retry popup sends the second post.
    host.closePopup();
    ASSERT_TRUE(failUntil(FINISH, [&] { return count("errorPopup:CONNECTION_ERROR_POPUP_TITLE/CHECK_NETWORK_ERROR_POPUP_BODY") == 1; }));
    EXPECT_TRUE(future->isFailure());
    // The future fails as soon as the second popup appears, but the way home waits until the
    // player closes it.
    EXPECT_EQ(count("mainScreen"), 0);
    host.closePopup();
    EXPECT_EQ(count("mainScreen"), 1);
    EXPECT_EQ(user->getQuizProgressWith(BotService::practiceBotId(), roundId).size(), 5u);
}

TEST_F(PracticeModeMachineTest, TryAgainDuringThePostWaitsForItBeforeAskingForTheNextRound) {
    for (const bool postFails : {false, true}) {
        SCOPED_TRACE(postFails ? "the post fails twice" : "the post succeeds");
        // Drops the requests of the pass before, so that the counts below start from zero.
        http.sent.clear();
        playToResults();
        const auto first = practice();
        const auto screensBefore = quizScreens.built.size();
        // Dispatched while the post is still open. This builds the second game at once and leaves
        // the first one waiting in its finished state.
        first->quizMachine->leaveQuizResults.dispatch("try_again");
        const auto second = practice();
        ASSERT_NE(second, first) << "a new game";
        EXPECT_EQ(first->currentState()->getStateName(), "PracticeModeStateFinished");
        EXPECT_EQ(second->currentState()->getStateName(), "PracticeModeStatePrepareQuiz");
        EXPECT_EQ(quizScreens.built.size(), screensBefore + 1) << "its loading screen at once";
        // The new game is already preparing but holds its request back, so the server gets the
        // result before it is asked for another round.
        EXPECT_EQ(requestsTo(GET), 1) << "only the first game's";
        if (postFails) {
            // The first failure shows the retry popup even though a new game is on; closing it
            // starts the second post.
            ASSERT_TRUE(failUntil(FINISH, [&] { return !SessionFixture::popups().empty(); }));
            host.closePopup();
            ASSERT_TRUE(failUntil(FINISH, [&] { return first->currentState()->getStateName() == "PracticeModeStateDestroy"; }));
        } else {
            ASSERT_TRUE(respond(FINISH, Value::object({{"cash", 9}})));
        }
        EXPECT_EQ(first->currentState()->getStateName(), "PracticeModeStateDestroy");
        // Either end of the post, success or final failure, releases the request held back by the
        // second game.
        EXPECT_EQ(requestsTo(GET), 2) << "asked once the post has ended";
        EXPECT_EQ(fieldOf(GET, "genreId").value_or(""), "42") << "the same playlist";
        quizController.cancelQuiz();
        host.closePopup();
    }
}

TEST_F(PracticeModeMachineTest, TheRoadsAfterTheResult) {
    struct Case {
        const char* name;
        std::string leaveType;
        bool tipComplete;
        Strings hostCalls;
        bool interstitial;
        std::string state;
    };
    // A new player, who is shown tips.
    user->setFlag(UserStatusService::FLAG_IS_QUAVIX2_NEW_USER, true);
    // The order matters: the home tip is marked complete along the way and not reset, so the cases
    // without it come first. Going home without the tip skips the interstitial, while create_game
    // shows it regardless.
    const std::vector<Case> cases = {
        {"home tip not complete", "return_to_home_screen", false, {"mainScreen"}, false, "PracticeModeStateFinished"},
        {"create game, whatever the tip", "create_game", false, {}, true, "PracticeModeStateFinished"},
        {"home", "return_to_home_screen", true, {"mainScreen"}, true, "PracticeModeStateFinished"},
        {"a challenge's way goes home", "go_to_next_challenge", true, {"mainScreen"}, true, "PracticeModeStateFinished"},
        {"an unknown type stays", "elsewhere", true, {}, false, "PracticeModeStatePostResultsInterstitial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.tipComplete) UserStatusService::setHomeTipComplete();
        ASSERT_EQ(UserStatusService::isHomeTipComplete(), c.tipComplete);
        playToResults();
        const auto machine = practice();
        // Cleared after the round is over, so that only what leaving causes is compared.
        host.calls.clear();
        log.clear();
        clientLogs.entries.clear();
        machine->quizMachine->leaveQuizResults.dispatch(c.leaveType);
        // Other calls to the host are left out; the comparison is about trips to the main screen.
        Strings navigation;
        for (const auto& call : host.calls)
            if (call == "mainScreen") navigation.push_back(call);
        EXPECT_EQ(navigation, c.hostCalls);
        EXPECT_EQ(logged("InterstitialController.showInterstitial").size(), c.interstitial ? 1u : 0u);
        // The post has not been answered yet, so a game that was left shows as finished and not as
        // destroyed.
        EXPECT_EQ(machine->currentState()->getStateName(), c.state);
        if (c.leaveType == "elsewhere") {
            ASSERT_FALSE(clientLogs.entries.empty());
            EXPECT_EQ(clientLogs.entries.back().errorId, 30202);
            EXPECT_EQ(clientLogs.entries.back().message, "illegal quizResultsLeaveType: elsewhere");
        }
        if (c.leaveType == "create_game") {
            EXPECT_TRUE(recordedScreen() && recordedScreen()->className == "CreateGameScreen");
        }
        // Answers the open post and then cancels, which also ends the game that stayed put on the
        // unknown type, so the next case starts clean.
        respond(FINISH, Value::object());
        quizController.cancelQuiz();
    }
}

TEST_F(PracticeModeMachineTest, AnInterstitialThatCancelsTheGameEndsItWithoutNavigating) {
    // Keeps the interstitial open, so the game is still waiting for it to close when the cancel
    // arrives.
    interstitialController.closeAtOnce = false;
    playToResults();
    const auto machine = practice();
    machine->quizMachine->leaveQuizResults.dispatch("create_game");
    host.calls.clear();
    quizController.cancelQuiz();
    EXPECT_TRUE(host.calls.empty());
    // A listener left behind would let a later closing of the interstitial navigate for a game
    // that is over.
    EXPECT_EQ(quizController.userHasClosedInterstitial.numListeners(), 0u);
    EXPECT_EQ(machine->currentState()->getStateName(), "PracticeModeStateFinished") << "waiting for its post";
    // Cancelling does not drop the post; its reply takes the game from finished to destroyed.
    ASSERT_TRUE(respond(FINISH, Value::object()));
    EXPECT_EQ(machine->currentState()->getStateName(), "PracticeModeStateDestroy");
}

}  // namespace
}  // namespace qx
