/*
 * Plays the boost tutorial from the daily party up to the started round and compares the client's
 * provisional balance with the server's real one. SetUp brings the player to a loaded daily party
 * and installs what a round needs. The test then goes through the tutorial in order, since each
 * tap is made only after the screen has reached the step that takes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/sdk/Vono.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "party/logic/Party.h"
#include "party/logic/PartyManager.h"
#include "party/round/ChoosePowerupsScreen.h"
#include "quiz/MobileSongPlayerManager.h"
#include "server/MobileAuthController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"

namespace qx::test {
namespace {

// The boost tutorial of a player with two party rounds behind them, against the local server:
// both boosts taken with the tutorial's power-ups, the round started with them for free.
class PartyBoostFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        createAccount();
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        // The test passes the daily party on at once, so it must have been loaded by then.
        ASSERT_TRUE(until([&] { return dailyParty() != nullptr; }));
        // The app installs no clip player manager yet: the client's one, as the round tests do.
        songs = std::make_shared<MobileSongPlayerManager>();
        // install gets a bare pointer; the shared pointer in songs is what keeps the manager
        // alive.
        SongPlayerManager::install(songs.get());
        for (const char* name : {"PartySongsScreen", "PartyListScreen", "PartyDetailsScreen", "PartyFTUEScreen"})
            if (!ClassName::isRegistered(name)) standIns().screen(name);
        UserFlagsController::instance().setFlag(UserFlagsController::NUM_PARTY_QUIZZES_PLAYED, 2);
    }
};

TEST_F(PartyBoostFlowTest, TheTutorialTakesBothBoostsAndTheServerStartsTheRoundWithThemFree) {
    const int powerups = serverState()["players"][signedInId()]["powerups"].get<int>();
    PartyManager::installed()->playOrChoosePowerups(dailyParty());
    std::shared_ptr<ChoosePowerupsScreen> screen;
    ASSERT_TRUE(until([&] {
        screen = current<ChoosePowerupsScreen>();
        return screen && screen->tutorialStep() == ChoosePowerupsScreen::TutorialStep::WaitingForTap;
    })) << "the daily party's two boosts of 2 and 3 open the choice with its tutorial";
    click(screen->tutorialClip()->getChildByName("greatButton"));
    ASSERT_TRUE(until([&] { return screen->tutorialStep() == ChoosePowerupsScreen::TutorialStep::WindowOpen; }, 10000));
    // The tutorial lends 2 + 3 = 5. With 1 power-up the balance shows 6, and tapping both rows
    // takes it back to 1.
    EXPECT_EQ(screen->provisionalBalance(), powerups + 5);
    for (const auto& row : screen->rows()) click(row->sprite());
    EXPECT_EQ(screen->provisionalBalance(), powerups);
    click(screen->clip()->getChildByName("playButton"));

    // The long limit leaves room for the countdown that runs before the request.
    ASSERT_TRUE(until([&] { return answered("api/v3/party/quiz/start") == 1; }, 90000)) << "the round starts after its countdown";
    const localserver::Json& player = serverState()["players"][signedInId()];
    EXPECT_EQ(player["powerups"], powerups) << "the tutorial's boosts are free";
    EXPECT_TRUE(player["flags"].contains("boostTutorialSeen"));
    const localserver::Json& rounds = serverState()["partyRounds"];
    ASSERT_EQ(rounds.size(), 1u);
    // Works on a copy, as the state is const, and sorts it so that the order of the taps does not
    // matter.
    localserver::Json mods = rounds.begin().value()["quizMods"];
    std::sort(mods.begin(), mods.end());
    EXPECT_EQ(mods, localserver::Json::array({"preGameDoubleDown", "preGameXpBoost"}));
    EXPECT_TRUE(SessionProxy::instance().currentUser()->hasFlag(ChoosePowerupsScreen::TUTORIAL_SEEN_FLAG));
}

}  // namespace
}  // namespace qx::test
