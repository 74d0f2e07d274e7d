#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "pvp/PvPController.h"
#include "pvp/PvPStatus.h"
#include "pvp/PvpStateNewChallengeScreen.h"
#include "pvp/QuizController.h"
#include "quiz/MobileSongPlayerManager.h"
#include "quiz/Quiz.h"
#include "quiz/screen/QuizScreen.h"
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
        me = createPlayer("ann@example.com");
    }
    void signIn() {
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
        standIns().screen("ResultScreen");
        standIns().screen("NewChallengeDetailsScreen");
        SongPlayerManager::install(songs.get());
    }
    // Plays the round on the quiz screen: every answer right.
    void playTheRound() {
        ASSERT_NO_FATAL_FAILURE(followChallengeRound());
        ASSERT_NO_FATAL_FAILURE(answerEveryQuestionRight());
    }

    Player me;
};

TEST_F(ChallengeRoundFlowTest, AReceivedChallengeIsAcceptedPlayedAndSentAndTheServerHoldsTheNewTurn) {
    // The bot opened a challenge: the player's turn.
    const localserver::Json opened = call(me, "api/v3/pvp/quiz/get/", {{"opponentId", "bot-ava"}});
    ASSERT_TRUE(opened.contains("quiz")) << opened.dump();
    const std::string pvpId = opened["pvpId"];
    signIn();

    QuizController::instance()->playChallengeWithUserId("bot-ava");
    ASSERT_TRUE(until([&] { return currentScreenName() == "NewChallengeDetailsScreen"; }))
        << stateName() << " " << currentScreenName();
    EXPECT_LE(answered("api/v3/pvp/match/best-matches/details"), 1) << "the opponent's details, unless cached";
    EXPECT_FALSE(currentScreenManager()->isLoadingScreenDisplayed());
    current<RecordingScreen>()->dispatchEvent(PvpStateNewChallengeScreen::EVENT_ACCEPT_CHALLENGE);

    playTheRound();
    EXPECT_EQ(driver->displayed, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(driver->presenter->numberCorrectAnswers, 5);
    ASSERT_TRUE(until([&] { return answered("api/v3/pvp/quiz/finish") == 1; }));
    ASSERT_TRUE(until([&] { return !QuizController::instance()->propertiesOfGlobalInterestToBeUsedSparingly().areQuizResultsBeingSent; }));

    // The server holds the answers and the completed round: the player picks the next playlist.
    const localserver::Json& results = serverState()["results"];
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0]["userId"], me.id);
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
    EXPECT_EQ(user->cash(), serverState()["players"][me.id]["cash"].get<int>());
    EXPECT_EQ(user->getQuizProgressWith("bot-ava", driver->presenter->quizModel()->getQuizUId()).size(), 0u);
    EXPECT_EQ(driver->heard.back(), "resultScreen");
}

}  // namespace
}  // namespace qx::test
