#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "playlists/MasteryManager.h"
#include "server/IMasteryManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/MusicShopController.h"
#include "shop/ShopPlaylistSuggestionService.h"
#include "shop/UserPlaylistInfo.h"

namespace qx::test {
namespace {

// A signed-in start of the app against the local server: the game object holds the mastery
// rules, and a new player's suggestions come from the server's catalogue.
class MasteryFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        createAccount("mia@example.com", "password");
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail("mia@example.com", "password"));
        run(2000);
        stopApp();
    }
};

TEST_F(MasteryFlowTest, TheGameInstallsTheRulesAndANewPlayerGetsShopSuggestions) {
    ASSERT_TRUE(startApp());
    Game* game = Game::current();
    ASSERT_TRUE(game);
    ASSERT_TRUE(game->service("masteryManager"));
    IMasteryManager* mastery = IMasteryManager::installed();
    ASSERT_TRUE(dynamic_cast<InstalledMasteryManager*>(mastery)) << "the real rules, not a stand-in";
    ASSERT_EQ(static_cast<void*>(mastery), game->service("masteryManager").get());

    FuturePtr loaded = MusicShopController::instance().refreshPlaylistsCatalogIfNecessary();
    ASSERT_TRUE(until([&] { return loaded->isComplete(); }));
    ASSERT_TRUE(loaded->isSuccess());
    auto user = SessionProxy::instance().currentUser();
    ASSERT_TRUE(user);

    // A game's XP lands on the player's record of the playlist.
    mastery->updateUserGenreMastery("101", 12);
    ASSERT_TRUE(user->getUserPlaylistInfo("101"));
    EXPECT_EQ(user->getUserPlaylistInfo("101")->xp(), 12);
    EXPECT_EQ(mastery->getMasteryFromXp(12).getLevel(), 1);

    // Without preferences or owned playlists the rotation searches the whole shop: no artist
    // playlist there at step 0, then the most bought playlist.
    const auto shop = MusicShopController::instance().getPlaylistsForShop();
    ASSERT_FALSE(shop.empty());
    std::string mostBought;
    std::uint32_t most = 0;
    for (const auto& p : shop)
        if (mostBought.empty() || p->buyCount() > most) {
            mostBought = p->getId();
            most = p->buyCount();
        }
    ShopPlaylistSuggestionService suggestions;
    EXPECT_FALSE(suggestions.getSuggestedPlaylist());
    const PlaylistPtr first = suggestions.getSuggestedPlaylist();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->getId(), mostBought);
    stopApp();
}

}  // namespace
}  // namespace qx::test
