/*
 * Starts a daily party round for a player whose server record holds zero power-ups, calls
 * remove-two on the question clock and checks that nothing changes on either side. SetUp edits the
 * balance before signing in, so the app loads the zero with the player. The test then compares
 * three things: the clock's own record of used power-ups, the requests the server was asked, and
 * the balance as both server and app hold it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyQuizScreenController.h"
#include "party/logic/QuizQuestionController.h"
#include "party/round/PartyGameplayView.h"
#include "party/round/PartyQuizScreen.h"
#include "quiz/MobileSongPlayerManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx::test {
namespace {

// Remove-two in a party round of a player without power-ups, the app against the local server.
class PartyRemoveTwoFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        me = createPlayer("pia@example.com");
        editServerState([&](localserver::Json& state) { state["players"][me.id]["powerups"] = 0; });
        ASSERT_NO_FATAL_FAILURE(startSignedIn("pia@example.com"));
        ASSERT_TRUE(until([&] { return dailyParty() != nullptr; }));
        SongPlayerManager::install(songs.get());
        for (const char* name : {"PartySongsScreen", "PartyListScreen", "PartyDetailsScreen", "PartyFTUEScreen"})
            if (!ClassName::isRegistered(name)) standIns().screen(name);
    }

    Player me;
};

TEST_F(PartyRemoveTwoFlowTest, WithoutPowerUpsRemoveTwoIsNeitherMarkedNorSentAndTheBalanceStays) {
    PartyManager::installed()->playOrChoosePowerups(dailyParty());
    std::shared_ptr<PartyQuizScreen> screen;
    ASSERT_TRUE(until([&] {
        screen = current<PartyQuizScreen>();
        return screen && screen->gameplayView() && screen->gameplayView()->listeningForPresses();
    }, 60000)) << currentScreenName();
    const auto& round = PartyManager::installed()->roundController();
    ASSERT_TRUE(round && round->questionClock());
    ASSERT_EQ(SessionProxy::instance().currentUser()->powerups(), 0);

    round->questionClock()->useRemove2();
    // A request that never comes can only be shown by waiting: without this pause the checks below
    // could pass before a wrongly sent one arrived.
    run(2000);
    EXPECT_TRUE(round->questionClock()->powerupsUsed().empty()) << "no power-up, no remove-two";
    EXPECT_EQ(asked("api/v3/me/powerup/use"), 0);
    EXPECT_EQ(serverState()["players"][me.id]["powerups"].get<int>(), 0);
    EXPECT_EQ(SessionProxy::instance().currentUser()->powerups(), 0);
}

}  // namespace
}  // namespace qx::test
