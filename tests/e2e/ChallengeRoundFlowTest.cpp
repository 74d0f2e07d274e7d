#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "pvp/PvPController.h"
#include "pvp/PvPStatus.h"
#include "pvp/PvpMachine.h"
#include "pvp/PvpStateNewChallengeScreen.h"
#include "pvp/QuizController.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/Quiz.h"
#include "quiz/screen/QuizScreen.h"
#include "server/MobileAuthController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "support/QuizFlowDriver.h"
#include "support/RecordingScreen.h"

namespace qx::test {
namespace {

// A challenge round in the app against the local server: opened from the quiz controller as
// the home rows open it, prepared behind the quiz loading screen, played by taps and sent.
class ChallengeRoundFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        const localserver::ApiReply account = server().handle(localserver::ApiRequest::form(
            "api/v3/account/create", {{"email", "ann@example.com"}, {"passwordHash", MobileAuthController::hash("pw")}}));
        const localserver::Json body = localserver::Json::parse(account.body);
        userId = body["meData"].value("userId", "");
        token = body["meData"].value("authToken", "");
    }
    void TearDown() override {
        driver.reset();
        SongPlayerManager::install(nullptr);
    }
    localserver::Json call(const std::string& path, std::vector<std::pair<std::string, std::string>> fields) {
        fields.emplace_back("userId", userId);
        fields.emplace_back("authToken", token);
        return localserver::Json::parse(server().handle(localserver::ApiRequest::form(path, fields)).body);
    }
    void signIn() {
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        ASSERT_TRUE(arriveHome()) << currentScreenName();
        standIns().screen("ResultScreen");
        standIns().screen("NewChallengeDetailsScreen");
        SongPlayerManager::install(songs.get());
    }
    static std::shared_ptr<PvpMachine> machine() {
        QuizController* quiz = QuizController::instance();
        return quiz ? std::dynamic_pointer_cast<PvpMachine>(quiz->stateMachine()) : nullptr;
    }
    static std::string stateName() {
        auto m = machine();
        return m && m->currentState() ? m->currentState()->getStateName() : "none";
    }
    int answered(const std::string& line) const {
        int n = 0;
        for (const std::string& heard : serverLog) n += heard == line ? 1 : 0;
        return n;
    }
    // Plays the round on the quiz screen: every answer right.
    void playTheRound() {
        ASSERT_TRUE(until([&] { return stateName() == "PvpStatePlayQuiz" && current<QuizScreen>() != nullptr; }))
            << stateName() << " " << currentScreenName();
        driver = std::make_unique<QuizFlowDriver>(*Game::current()->screenManager());
        driver->follow(machine()->currentQuizMachine);
        ASSERT_TRUE(driver->screen) << "the quiz screen is the round's view";
        ASSERT_EQ(driver->screen, current<QuizScreen>());
        ASSERT_TRUE(until([&] { return driver->heard.size() >= 1; })) << "the clips come from the local server";
        ASSERT_TRUE(driver->playRound([](int) { return true; }));
    }

    std::string userId;
    std::string token;
    std::shared_ptr<MobileSongPlayerManager> songs = std::make_shared<MobileSongPlayerManager>();
    std::unique_ptr<QuizFlowDriver> driver;
};

TEST_F(ChallengeRoundFlowTest, AReceivedChallengeIsAcceptedPlayedAndSentAndTheServerHoldsTheNewTurn) {
    // The bot opened a challenge: the player's turn.
    const localserver::Json opened = call("api/v3/pvp/quiz/get/", {{"opponentId", "bot-ava"}});
    ASSERT_TRUE(opened.contains("quiz")) << opened.dump();
    const std::string pvpId = opened["pvpId"];
    signIn();

    QuizController::instance()->playChallengeWithUserId("bot-ava");
    ASSERT_TRUE(until([&] { return currentScreenName() == "NewChallengeDetailsScreen"; }))
        << stateName() << " " << currentScreenName();
    EXPECT_LE(answered("POST api/v3/pvp/match/best-matches/details -> 200 ok"), 1) << "the opponent's details, unless cached";
    EXPECT_FALSE(currentScreenManager()->isLoadingScreenDisplayed());
    current<RecordingScreen>()->dispatchEvent(PvpStateNewChallengeScreen::EVENT_ACCEPT_CHALLENGE);

    playTheRound();
    EXPECT_EQ(driver->displayed, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(driver->presenter->numberCorrectAnswers, 5);
    ASSERT_TRUE(until([&] { return answered("POST api/v3/pvp/quiz/finish -> 200 ok") == 1; }));
    ASSERT_TRUE(until([&] { return !QuizController::instance()->propertiesOfGlobalInterestToBeUsedSparingly().areQuizResultsBeingSent; }));

    // The server holds the answers and the completed round: the player picks the next playlist.
    const localserver::Json& results = serverState()["results"];
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["userId"], userId);
    EXPECT_EQ(results[0]["pvpId"], pvpId);
    const localserver::Json& quiz = serverState()["challenges"][pvpId]["rounds"].back()["quiz"];
    EXPECT_EQ(quiz["currentState"], "completed");
    ASSERT_EQ(results[0]["answers"].size(), 5u);
    for (std::size_t q = 0; q < 5; ++q)
        EXPECT_EQ(results[0]["answers"][q]["answerIndex"], quiz["questions"][q]["answerIndex"]);
    int clips = 0;
    for (const std::string& line : serverLog) clips += line.rfind("GET content/clips/", 0) == 0 ? 1 : 0;
    EXPECT_GE(clips, 5) << "the clips the server names";

    // The app's listed challenge agrees, the coins are the server's and no answers wait on the
    // device.
    const PvPStatusPtr listed = PvPController::instance()->getPvpStatusFromPvPId(pvpId);
    ASSERT_TRUE(listed && listed->getQuiz());
    EXPECT_EQ(listed->getQuiz()->getCurrentState(), "completed");
    const auto user = SessionProxy::instance().getUser();
    EXPECT_EQ(user->cash(), serverState()["players"][userId]["cash"].get<int>());
    EXPECT_EQ(user->getQuizProgressWith("bot-ava", driver->presenter->quizModel()->getQuizUId()).size(), 0u);
    EXPECT_EQ(driver->heard.back(), "resultScreen");
}

}  // namespace
}  // namespace qx::test
