#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "e2e/LocalServerFixture.h"
#include "home/HomeScreen.h"
#include "home/PvpList.h"
#include "opponents/CreateGameScreen.h"
#include "pvp/PvPStatus.h"
#include "pvp/PvpMachine.h"
#include "pvp/QuizController.h"
#include "quiz/QuizStateShowResults.h"
#include "server/OpponentDetails.h"
#include "server/SessionController.h"
#include "support/RecordingScreen.h"

namespace qx::test {
namespace {

// Random opponent of New game, game after game, against the bundled server: each game finds an
// opponent without a standing game, whose bots answer their turns.
class RandomOpponentsFlowTest : public LocalServerFixture {
protected:
    void SetUp() override { me = createPlayer("ann@example.com"); }
    // The opponents with whom the server holds a standing challenge of the player.
    std::set<std::string> standingOpponents() const {
        std::set<std::string> out;
        for (const auto& [id, challenge] : serverState()["challenges"].items())
            if (!challenge.contains("deleterId") && (challenge["aId"] == me.id || challenge["bId"] == me.id))
                out.insert((challenge["aId"] == me.id ? challenge["bId"] : challenge["aId"]).get<std::string>());
        return out;
    }
    const localserver::Json* challengeWith(const std::string& opponent) const {
        for (const auto& [id, challenge] : serverState()["challenges"].items())
            if (challenge["aId"] == me.id && challenge["bId"] == opponent) return &challenge;
        return nullptr;
    }
    // From home, New game's Random opponent on the first playlist, its round played at once with
    // every answer right, its result left for home; the opponent's id.
    std::string playARandomGame() {
        std::string opponent;
        [&] {
            ASSERT_TRUE(tap("homeGirl")) << currentScreenName();
            ASSERT_TRUE(until([&] { return current<CreateGameScreen>() != nullptr; })) << currentScreenName();
            run(300);
            ASSERT_TRUE(tap("creategame_ListButtonRandom"));
            ASSERT_TRUE(until([&] { return currentScreenName() == "PickAPlaylistScreen"; }))
                << stateName() << " " << currentScreenName() << " popup " << (currentScreenManager()->getCurrentPopUp() != nullptr);
            QuizController::instance()->userHasPickedAPlaylist.dispatch("101", nullptr);
            ASSERT_NO_FATAL_FAILURE(followChallengeRound());
            opponent = machine()->pvpModel()->opponentId;
            ASSERT_NO_FATAL_FAILURE(answerEveryQuestionRight());
            ASSERT_TRUE(until([&] { return currentScreenName() == "ResultScreen"; })) << currentScreenName();
            current<RecordingScreen>()->dispatchEvent(QuizStateShowResults::RETURN_TO_HOME_SCREEN);
            ASSERT_TRUE(until([&] { return current<HomeScreen>() && !QuizController::instance()->isActive(); }))
                << currentScreenName() << " " << stateName();
            driver.reset();
        }();
        return opponent;
    }

    Player me;
};

TEST_F(RandomOpponentsFlowTest, ThirtyRandomGamesInARowEachFindAnOpponentWhoseBotsAnswerTheirTurns) {
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    standIns().screen("PickAPlaylistScreen");
    standIns().screen("VipPickAPlaylistScreen");
    standIns().screen("NewChallengeDetailsScreen");
    standIns().screen("ResultScreen");
    SongPlayerManager::install(songs.get());

    constexpr int GAMES = 30;
    std::set<std::string> opponents;
    for (int game = 0; game < GAMES; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        const std::string opponent = playARandomGame();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(opponents.insert(opponent).second) << opponent << " again";
        // The bot answered the player's round in its time and opened the next one: the player's
        // turn, left open.
        const localserver::Json* challenge = challengeWith(opponent);
        ASSERT_TRUE(challenge) << opponent;
        ASSERT_TRUE(serverState()["accounts"][opponent].value("bot", false)) << opponent;
        const localserver::Json& rounds = (*challenge)["rounds"];
        ASSERT_EQ(rounds.size(), 2u);
        EXPECT_EQ(rounds[0]["quiz"]["currentState"], "completed");
        for (const localserver::Json& question : rounds[0]["quiz"]["questions"])
            EXPECT_GT(question["secondUserAnswer"]["answerTime"].get<int>(), 0);
        EXPECT_EQ(rounds[1]["quiz"]["createdBy"], opponent);
    }
    EXPECT_EQ(standingOpponents(), opponents);
    EXPECT_GT(serverState()["bots"].size(), 0u) << "the population grew";

    // Home lists the thirty games, each the player's turn, once the player is refreshed.
    FuturePtr refreshed = SessionController::instance().getFullAuthenticatedUser();
    ASSERT_TRUE(until([&] { return refreshed->isComplete(); }));
    ASSERT_TRUE(refreshed->isSuccess());
    ASSERT_TRUE(until([&] {
        auto home = current<HomeScreen>();
        if (!home || !home->pvpList()) return false;
        int yours = 0;
        for (const auto& cell : home->pvpList()->listDefinitions())
            yours += cell.pvpStatus && cell.pvpStatus->getIsUserTurn() ? 1 : 0;
        return yours == GAMES;
    })) << heard();

    // The next start's best matches are players without a standing game.
    stopApp();
    ASSERT_TRUE(startApp());
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    currentScreenManager()->showCreateGameScreen();
    std::shared_ptr<CreateGameScreen> screen;
    ASSERT_TRUE(until([&] { return (screen = current<CreateGameScreen>()) && screen->slots().size() == 3; })) << currentScreenName();
    for (const auto& [slot, entry] : screen->slots()) {
        ASSERT_TRUE(entry && entry->getOpponentId());
        EXPECT_FALSE(standingOpponents().contains(*entry->getOpponentId())) << *entry->getOpponentId();
    }
}

}  // namespace
}  // namespace qx::test
