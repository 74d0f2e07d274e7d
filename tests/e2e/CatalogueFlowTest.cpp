#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "shop/MusicShopController.h"

namespace qx::test {
namespace {

using Ids = std::vector<std::string>;

// The playlist catalogue of a signed-in player against the local server, and its disk copy
// when the server is gone.
class CatalogueFlowTest : public LocalServerFixture {
protected:
    // A player signed up on the server, signed in once on this device: the next start is a
    // signed-in start.
    void SetUp() override {
        userId = createAccount("ann@example.com", "password");
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail("ann@example.com", "password"));
        run(2000);
        stopApp();
    }
    static MusicShopController& shop() { return MusicShopController::instance(); }
    static Ids shopIds() {
        Ids ids;
        for (const auto& playlist : shop().getPlaylistsForShop()) ids.push_back(playlist->getId());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Every playlist of the server's catalogue, by id.
    Ids catalogueIds() {
        Ids ids;
        for (const auto& playlist : server().catalogue().playlists()) ids.push_back(playlist.genreId);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    int listRequestsSince(std::size_t from) const {
        int n = 0;
        for (std::size_t i = from; i < serverLog.size(); ++i) n += serverLog[i] == "POST api/v3/playlist/list -> 200 ok";
        return n;
    }
    bool serverHasSaved(const std::string& id) const {
        const auto& flags = serverState()["players"][userId]["flags"];
        return flags.contains("savedList") && flags["savedList"].contains(id);
    }

    std::string userId;
};

TEST_F(CatalogueFlowTest, ASignedInStartFetchesTheCatalogueOnceAndTheDiskCopyServesWithoutTheServer) {
    const std::size_t before = serverLog.size();
    ASSERT_TRUE(startApp());
    FuturePtr loaded = shop().refreshPlaylistsCatalogIfNecessary();
    ASSERT_TRUE(until([&] { return loaded->isComplete(); }));
    ASSERT_TRUE(loaded->isSuccess());
    run(3000);
    EXPECT_EQ(listRequestsSince(before), 1);
    const Ids all = catalogueIds();
    EXPECT_EQ(shopIds(), all);
    EXPECT_TRUE(shop().refreshPlaylistsCatalogIfNecessary()->isSuccess());
    EXPECT_EQ(listRequestsSince(before), 1) << "within its period the list is not asked for again";

    // The player saves a playlist once the flags have come with the player's data.
    auto user = SessionProxy::instance().currentUser();
    ASSERT_TRUE(user);
    ASSERT_TRUE(until([&] { return user->flagsLoaded()->isComplete(); }));
    shop().addToSavedList("102");
    EXPECT_TRUE(shop().isInSavedList("102"));
    ASSERT_TRUE(until([&] { return serverHasSaved("102"); }));
    // The server's flags come back and the player is stored with them.
    ASSERT_TRUE(until([&] { return !UserFlagsController::instance().isRequestInProgress(); }));
    run(2000);
    stopApp();

    stopServer();
    ASSERT_TRUE(startApp());
    // A fetch that cannot be answered is in flight; a screen asking meanwhile gets the copy.
    shop().refreshPlaylistsCatalogIfNecessary(true);
    FuturePtr fromDisk = shop().refreshPlaylistsCatalogIfNecessary();
    EXPECT_TRUE(fromDisk->isSuccess());
    EXPECT_EQ(shopIds(), all);
    // The stored player brings the saved list without the server.
    EXPECT_TRUE(shop().isInSavedList("102"));
    stopApp();

    // The saved playlist is still saved once the player's flags come back.
    startServer();
    ASSERT_TRUE(startApp());
    shop().refreshPlaylistsCatalogIfNecessary();
    ASSERT_TRUE(until([&] {
        auto player = SessionProxy::instance().currentUser();
        return player && player->flagsLoaded()->isComplete() && shop().isCatalogLoaded();
    }));
    EXPECT_TRUE(shop().isInSavedList("102"));
    EXPECT_EQ(shop().getSavedList(), Ids{"102"});
}

}  // namespace
}  // namespace qx::test
