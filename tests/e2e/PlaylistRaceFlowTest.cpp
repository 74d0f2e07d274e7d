#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "platform/display/MouseEvent.h"
#include "playlists/JoinRacePopup.h"
#include "playlists/PlaylistInfoScreen.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/MusicShopController.h"
#include "shop/ShopController.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {
namespace {

// The local catalogue's re-released playlist.
constexpr const char* PLAYLIST_RACE_FLOW_RERELEASE = "103";

// The details of a re-released playlist and the entry into its race, the app against the local
// server, restarted in between. The player has bought power-ups up to 6.
class PlaylistRaceFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        me = createPlayer("rae@example.com");
        call(me, "api/v3/shop/powerups/list", {});
        call(me, "api/v3/shop/powerups/purchase", {{"productId", "powerups.pack.3"}});
        ASSERT_EQ(serverState()["players"][me.id]["powerups"], 6);
    }
    void signIn() {
        ASSERT_NO_FATAL_FAILURE(startSignedIn("rae@example.com"));
    }
    // The details as a shop row opens them, once drawn.
    std::shared_ptr<PlaylistInfoScreen> openDetails() {
        ShopController::instance()->showPlaylistInfo(PLAYLIST_RACE_FLOW_RERELEASE, "shop");
        std::shared_ptr<PlaylistInfoScreen> screen;
        EXPECT_TRUE(until([&] {
            screen = current<PlaylistInfoScreen>();
            return screen && screen->genre() && screen->rankBlock(0);
        }));
        return screen;
    }
    static std::string english(const std::string& key) { return TranslationManager::instance().getText(key); }
    std::shared_ptr<User> user() const { return SessionProxy::instance().currentUser(); }

    Player me;
};

TEST_F(PlaylistRaceFlowTest, JoiningTheRaceCostsFivePowerUpsAndSurvivesARestart) {
    signIn();
    // Mastery XP on the playlist from before its re-release (the local server keeps none), so
    // the player is not in the race yet.
    FuturePtr loaded = MusicShopController::instance().refreshPlaylistsCatalogIfNecessary();
    ASSERT_TRUE(until([&] { return loaded->isComplete(); }));
    PlaylistPtr playlist = MusicShopController::instance().getPlaylistByIdIncludeHidden(PLAYLIST_RACE_FLOW_RERELEASE);
    ASSERT_TRUE(playlist && playlist->reReleaseStarted());
    user()->getUserPlaylistInfo(PLAYLIST_RACE_FLOW_RERELEASE, true)->updateXp(300);
    playlist->changeProperty("_hasJoinedMasteryRace", Value(false));
    ASSERT_FALSE(playlist->hasJoinedMasteryRace());

    auto screen = openDetails();
    ASSERT_TRUE(screen);
    EXPECT_EQ(textOf(screen->rankBlock(0), "explanation"), english("JOIN_THE_RACE_DETAILS"));
    auto join = screen->pageView(0)->getDescendant("joinButton");
    ASSERT_TRUE(join && join->visible());
    EXPECT_EQ(user()->powerups(), 6);

    join->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    std::shared_ptr<JoinRacePopup> popup;
    ASSERT_TRUE(until([&] {
        popup = std::dynamic_pointer_cast<JoinRacePopup>(currentScreenManager()->getCurrentPopUp());
        return popup && popup->clip();
    }));
    popup->clip()->getChildByName("yesButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(until([&] { return user()->powerups() == 1; }));
    EXPECT_EQ(serverState()["players"][me.id]["powerups"], 1);
    EXPECT_TRUE(until([&] { return !screen->pageView(0)->getDescendant("joinButton"); }));

    // After a restart the details show the player in the race.
    stopApp();
    ASSERT_TRUE(startApp());
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    screen = openDetails();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(until([&] { return screen->raceShown(); }));
    EXPECT_EQ(user()->powerups(), 1);
    auto again = screen->pageView(0)->getDescendant("joinButton");
    EXPECT_FALSE(again && again->visible());
    EXPECT_TRUE(screen->pageView(0)->getDescendant("trophy")->visible());
    EXPECT_EQ(textOf(screen->rankBlock(0), "rankValue"), "#1");
}

}  // namespace
}  // namespace qx::test
