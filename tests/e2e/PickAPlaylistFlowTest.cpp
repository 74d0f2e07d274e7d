#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "playlists/FourthSlotRecoController.h"
#include "playlists/PickAPlaylistScreen.h"
#include "pvp/QuizController.h"
#include "server/SessionProxy.h"
#include "server/User.h"

namespace qx::test {
namespace {

// The playlist choice of a new challenge against the local server: the player owns "102",
// holds one power-up and has done the tutorial's tips; the server recommends "101" as a free
// trial.
class PickAPlaylistFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        me = createPlayer("pia@example.com");
        call(me, "api/v3/playlist/purchase", {{"genreId", "102"}});
        call(me, "api/v3/me/powerup/use", {});
        call(me, "api/v3/me/powerup/use", {});
        // The tutorial's pick-a-playlist and shuffle tips are behind the player.
        call(me, "api/v3/me/flags/update", {{"flags", R"({"pickAPlaylistTipCompleted":1700000000,"shuffleTipCompleted":1700000000})"}});
        ASSERT_EQ(serverState()["players"][me.id]["powerups"].get<int>(), 1);
    }
    void signIn() {
        ASSERT_NO_FATAL_FAILURE(startSignedIn("pia@example.com"));
        standIns().screen("ResultScreen");
        standIns().screen("NewChallengeDetailsScreen");
    }
    // The pick screen once its slot has taken its final form.
    std::shared_ptr<PickAPlaylistScreen> pickScreenWithSlot() {
        std::shared_ptr<PickAPlaylistScreen> screen;
        const bool shown = until([&] {
            screen = current<PickAPlaylistScreen>();
            FourthSlotRecoController* reco = FourthSlotRecoController::instance();
            return screen && screen->fourthSlot() && reco && reco->displayedPlaylistId().has_value();
        });
        return shown ? screen : nullptr;
    }

    Player me;
};

TEST_F(PickAPlaylistFlowTest, ANewTurnOffersTheOwnedPlaylistsAndTheSlotAShuffleSpendsThePowerUpAndThePickStartsTheRound) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    QuizController::instance()->playChallengeWithUserId("bot-ava", true);
    auto screen = pickScreenWithSlot();
    ASSERT_TRUE(screen) << stateName() << " " << currentScreenName();
    EXPECT_EQ(stateName(), "PvpStatePickAPlaylist");
    ASSERT_EQ(screen->listItems().size(), 1u);
    EXPECT_EQ(screen->listItems()[0]->id(), "102");
    EXPECT_EQ(screen->fourthSlot()->playlist()->getId(), "101") << "the server's free trial";
    EXPECT_EQ(FourthSlotRecoController::instance()->displayedSlotType().value_or(""), "freeTrial");
    EXPECT_EQ(answered("api/v3/playlist/recommendation/update"), 1);

    // The shuffle spends the one power-up and draws the offer anew, the slot passed.
    const auto itemBefore = screen->listItems()[0];
    const int spentBefore = answered("api/v3/me/powerup/use");
    click(screen->pickButton());
    EXPECT_NE(screen->listItems().at(0), itemBefore) << "a new offer";
    ASSERT_TRUE(until([&] { return answered("api/v3/me/powerup/use") == spentBefore + 1; }));
    ASSERT_TRUE(until([&] { return answered("api/v3/playlist/recommendation/update") == 2; }));
    ASSERT_TRUE(until([&] { return serverState()["players"][me.id]["powerups"].get<int>() == 0; }));
    EXPECT_EQ(SessionProxy::instance().getUser()->powerups(), 0);
    ASSERT_TRUE(screen->fourthSlot()) << "a new slot";
    const double scale = screen->pickButton()->scaleX();
    bool pulsed = false;
    for (int i = 0; i < 40; ++i) {
        run(100);
        pulsed = pulsed || screen->pickButton()->scaleX() != scale;
    }
    EXPECT_FALSE(pulsed) << "no power-up left: the shuffle button does not pulse";
    ASSERT_TRUE(until([&] {
        const localserver::Json& flags = serverState()["players"][me.id]["flags"];
        return flags.is_object() && flags.value("numShuffles", 0) == 1;
    })) << serverState()["players"][me.id]["flags"].dump();

    // The pick hands the playlist to the game: the round is fetched for it.
    click(screen->listItems().at(0));
    ASSERT_TRUE(until([&] { return answered("api/v3/pvp/quiz/get/") >= 1; })) << stateName();
    EXPECT_NE(stateName(), "PvpStatePickAPlaylist");
    EXPECT_EQ(SessionProxy::instance().getUser()->getLastPlayedPlaylistId(), "102");
}

}  // namespace
}  // namespace qx::test
