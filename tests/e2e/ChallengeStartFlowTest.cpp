/*
 * Runs the signed-in app against the local server and looks at what its quiz controller does on
 * both sides: the machine's state, the loading overlay and the user in the app, the log and the
 * stored player on the server. SetUp creates an account and signs in before each test. What the
 * app does at once is read directly, while what needs a server answer is polled with until().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "core/value/Json.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "pvp/PvpMachine.h"
#include "pvp/QuizController.h"
#include "quiz/MobileSongPlayerManager.h"
#include "server/IQuizController.h"
#include "server/MobileAuthController.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx::test {
namespace {

// A challenge started through the quiz controller of the running app, against the local server.
class ChallengeStartFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        createAccount();
        // A failed ASSERT inside a helper ends only that helper; the wrapper makes the failure end
        // SetUp as well.
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
    }
    static QuizController* quizController() { return QuizController::instance(); }
};

TEST_F(ChallengeStartFlowTest, TheGameHoldsTheQuizControllerAndASongPlayerManager) {
    Game* game = Game::current();
    ASSERT_TRUE(game);
    auto controller = game->serviceAs<QuizController>("quizController");
    ASSERT_TRUE(controller);
    // These compare addresses: the game's service, the static instance and the installed interface
    // must be one object.
    EXPECT_EQ(controller.get(), QuizController::instance());
    EXPECT_EQ(IQuizController::installed(), controller.get());
    auto songs = game->serviceAs<MobileSongPlayerManager>("songPlayerManager");
    ASSERT_TRUE(songs);
    EXPECT_EQ(SongPlayerManager::installed(), songs.get()) << "a round's clips load through it";
}

TEST_F(ChallengeStartFlowTest, AUsernameFoundStartsAChallengeWithThatPlayerAndACancelGoesBack) {
    ScreenManager* screens = currentScreenManager();
    ASSERT_NO_FATAL_FAILURE(searchUsername("Leo"));

    // The search is answered later, so machine() stays null until then and must not be
    // dereferenced before this wait.
    ASSERT_TRUE(until([&] { return machine() != nullptr; })) << "the player of that username is found";
    EXPECT_TRUE(quizController()->isActive());
    ASSERT_TRUE(machine()->pvpModel());
    // "Leo" was typed and "leo" is requested. Comparing the whole string also shows that the
    // request carries no other key.
    EXPECT_EQ(Json::stringify(machine()->pvpModel()->quizRequestData), R"({"opponentLogin":"leo"})");
    EXPECT_EQ(stateName(), "PvpStatePrepareShop") << "a new challenge goes to the playlist choice";
    // The catalogue and the player's own playlists come first, under the loading overlay.
    EXPECT_TRUE(screens->isLoadingScreenDisplayed());

    // The state is read with no wait after the trigger, so the cancel must take effect within this
    // call; only the overlay may go later.
    machine()->handleTrigger(PvpMachine::TRIGGER_QUIZ_CANCELLED);
    EXPECT_EQ(stateName(), "PvpStateDestroy");
    EXPECT_TRUE(until([&] { return !screens->isLoadingScreenDisplayed(); }));
    EXPECT_FALSE(quizController()->isActive());
    EXPECT_TRUE(arriveHome()) << currentScreenName();
}

TEST_F(ChallengeStartFlowTest, ASpentPowerUpTakesTheServersCount) {
    auto user = SessionProxy::instance().getUser();
    ASSERT_TRUE(user);
    const int before = user->powerups();
    ASSERT_GT(before, 0);
    // The device counted two more than the server.
    user->setPowerups(before + 2);
    // With a server count of 3, the device shows 5, drops to 4 here at once, and ends at the
    // server's 2 when the reply arrives.
    FuturePtr spent = quizController()->usePowerUp(Value::object({{"suggestedGenres", Value::list({Value("1")})}}));
    EXPECT_TRUE(spent->isSuccess()) << "at once";
    EXPECT_EQ(user->powerups(), before + 1);
    // The future has already succeeded, so it cannot tell when the server was reached; the log
    // line can.
    ASSERT_TRUE(until([&] {
        for (const std::string& line : serverLog)
            if (line == "POST api/v3/me/powerup/use -> 200 ok") return true;
        return false;
    }));
    const std::string userId = SessionProxy::instance().getUserId().value_or("");
    EXPECT_EQ(serverState()["players"][userId]["powerups"].get<int>(), before - 1);
    // The server has answered; its reply reaches the app a moment later.
    EXPECT_TRUE(until([&] { return user->powerups() == before - 1; })) << "the reply's count, not " << user->powerups();

    quizController()->trackPlaybackSamples(Value::list({Value::object({{"song", "s10101"}, {"duration", 3.5}})}));
    // The default of 0 keeps the poll going until the server has counted the one sample.
    ASSERT_TRUE(until([&] { return serverState()["analytics"].value("playbackSamples", 0) == 1; }));
}

}  // namespace
}  // namespace qx::test
