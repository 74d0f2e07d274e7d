#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "platform/display/MouseEvent.h"
#include "opponents/BestMatchesScreen.h"
#include "opponents/CreateGameScreen.h"
#include "pvp/PvPController.h"
#include "pvp/PvpMachine.h"
#include "pvp/QuizController.h"
#include "server/MobileAuthController.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

// The new-game screens in the app against the local server.
class NewGameFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        server().handle(localserver::ApiRequest::form(
            "api/v3/account/create", {{"email", "ann@example.com"}, {"passwordHash", MobileAuthController::hash("pw")}}));
        // More players than the three proposed, so that a shuffle finds a new one.
        for (const char* email : {"bob@example.com", "cy@example.com"})
            server().handle(localserver::ApiRequest::form(
                "api/v3/account/create", {{"email", email}, {"passwordHash", MobileAuthController::hash("pw")}}));
    }
    void signIn() {
        ASSERT_TRUE(startApp());
        FuturePtr login = MobileAuthController::instance().loginWithEmail("ann@example.com", "pw");
        ASSERT_TRUE(until([&] { return login->isComplete(); }));
        ASSERT_TRUE(login->isSuccess());
        ASSERT_TRUE(until([&] { return currentScreenName() == "HomeScreen"; })) << currentScreenName();
        standIns().screen("PickAPlaylistScreen");
        standIns().screen("VipPickAPlaylistScreen");
    }
    int answered(const std::string& line) const {
        int n = 0;
        for (const std::string& heard : serverLog) n += heard == line ? 1 : 0;
        return n;
    }
};

TEST_F(NewGameFlowTest, AShuffleRedrawsThatPanelOnlyOnTheSamePage) {
    signIn();
    ASSERT_TRUE(until([&] { return PvPController::instance()->getBestMatchInfo().size() == 3; }))
        << "the session fetched the best matches";
    currentScreenManager()->showCreateGameScreen();
    ASSERT_TRUE(until([&] { return current<CreateGameScreen>() != nullptr; }));
    ASSERT_EQ(current<CreateGameScreen>()->slots().size(), 3u);
    PvPController::instance()->showBestMatchesScreen(current<CreateGameScreen>()->slots()[1].second);
    ASSERT_TRUE(until([&] { return current<BestMatchesScreen>() != nullptr; }));
    auto screen = current<BestMatchesScreen>();
    run(500);
    ASSERT_EQ(screen->page(), 1);
    const auto before = screen->list();
    screen->panels()[1]->getChildByName("shuffleButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(until([&] { return answered("POST api/v3/pvp/match/best-matches/shuffle -> 200 ok") == 1; }));
    ASSERT_TRUE(until([&] { return screen->pendingShuffleIndex() == -1; }));
    ASSERT_EQ(screen->list().size(), 3u);
    EXPECT_EQ(screen->list()[0], before[0]);
    EXPECT_NE(screen->list()[1], before[1]) << "the shuffled panel has a new player";
    EXPECT_EQ(screen->list()[2], before[2]);
    EXPECT_EQ(screen->page(), 1);
}

TEST_F(NewGameFlowTest, RandomStartsAChallengeThatGoesOnToThePlaylistChoice) {
    signIn();
    currentScreenManager()->showCreateGameScreen();
    ASSERT_TRUE(until([&] { return current<CreateGameScreen>() != nullptr; }));
    run(500);
    ASSERT_TRUE(tap("creategame_ListButtonRandom"));
    auto machine = std::dynamic_pointer_cast<PvpMachine>(QuizController::instance()->stateMachine());
    ASSERT_TRUE(machine && machine->pvpModel());
    EXPECT_EQ(machine->pvpModel()->quizRequestData.get("random").toInt(), 1);
    // The catalogue and the player's own playlists come first, then the playlist choice.
    ASSERT_TRUE(until([&] { return machine->currentState() && machine->currentState()->getStateName() == "PvpStatePrepareShop"; }));
    machine->handleTrigger(PvpMachine::TRIGGER_QUIZ_CANCELLED);
    EXPECT_TRUE(until([&] { return !QuizController::instance()->isActive(); }));
}

}  // namespace
}  // namespace qx::test
