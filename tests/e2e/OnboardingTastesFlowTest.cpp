/*
 * Takes a fresh sign-up through the choice of tastes, then checks the granted playlists in three
 * places: the pick screen, the server's state and the client's user. The ids collected from the
 * slots are the reference for the server's record. Only when the client's user owns six does the
 * test load the shop, because its count of playlists for sale leaves out the owned ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "e2e/LocalServerFixture.h"
#include "ftue/screens/FTUENewUserPickPlaylist.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "server/RegionController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/MusicShopCategory.h"
#include "shop/MusicShopController.h"
#include "shop/Playlist.h"

namespace qx::test {
namespace {

// A new player of the bundled server's catalogue on the onboarding: the tastes chosen, the six
// playlists it grants, and the shop afterwards.
class OnboardingTastesFlowTest : public LocalServerFixture {
protected:
    // Counts direct children only, each visible bitmap adding 1; bitmaps nested deeper are not
    // seen.
    static int bitmapsIn(const DisplayObjectContainer& holder) {
        int n = 0;
        for (const auto& child : holder.children()) n += std::dynamic_pointer_cast<Bitmap>(child) && child->visible();
        return n;
    }
};

TEST_F(OnboardingTastesFlowTest, SixPlaylistsOfTheChosenTastesAreGrantedAndTheShopStillSellsInEveryCategory) {
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signUp("tastes@example.com"));
    // The second, fifth and last genres the onboarding offers, and its third decade.
    const std::vector<std::string> genreIds = server().catalogue().genreCategoryIds();
    // The highest position chosen below is 7, so eight genres are the least that keeps the
    // indexing in range.
    ASSERT_GE(genreIds.size(), 8u);
    // Positions count from zero and must match those used for tastes, as the choice goes by
    // position and the checks go by id.
    const std::vector<std::size_t> chosen = {1, 4, 7};
    const std::set<std::string> tastes = {genreIds[1], genreIds[4], genreIds[7]};
    // The same decade that chooseTastes gets as position 2; at throws if the catalogue has fewer
    // than three.
    const std::string decade = server().catalogue().decades().at(2).first;
    const std::shared_ptr<FTUENewUserPickPlaylist> picks = chooseTastes(chosen, 2);
    ASSERT_TRUE(picks);

    // Six playlists on the pick screen, each of a chosen genre, at least three of the chosen
    // decade, each with its cover.
    std::vector<std::string> granted;
    int ofTheDecade = 0;
    for (std::size_t slot = 0; slot < 6; ++slot) {
        const PlaylistPtr playlist = picks->playlistOfSlot(slot);
        ASSERT_TRUE(playlist) << "slot " << slot;
        SCOPED_TRACE(playlist->getId());
        granted.push_back(playlist->getId());
        EXPECT_TRUE(std::any_of(tastes.begin(), tastes.end(), [&](const std::string& genre) { return playlist->hasCategory(genre); }));
        ofTheDecade += playlist->hasCategory(decade) ? 1 : 0;
        auto cover = picks->slot(slot)->getDescendantAs<DisplayObjectContainer>("cover");
        ASSERT_TRUE(cover);
        // The cover may arrive after the slot is filled, so this waits until there is exactly one
        // visible bitmap.
        EXPECT_TRUE(until([&] { return bitmapsIn(*cover) == 1; })) << "the cover from the server";
    }
    // Slots count from zero, so 6 would be a seventh playlist.
    EXPECT_FALSE(picks->playlistOfSlot(6)) << "six, as the screen says";
    EXPECT_GE(ofTheDecade, 3);
    std::sort(granted.begin(), granted.end());
    // A set drops duplicates: a playlist granted twice would leave five ids here.
    EXPECT_EQ(std::set<std::string>(granted.begin(), granted.end()).size(), 6u);

    // The server made the six the player's own.
    const std::string me = signedInId();
    ASSERT_TRUE(until([&] { return serverState()["players"][me]["genres"].size() == 6; })) << heard();
    std::vector<std::string> owned;
    // The playlist ids are the keys of the player's genres object; the records themselves are not
    // needed.
    for (const auto& [id, record] : serverState()["players"][me]["genres"].items()) owned.push_back(id);
    std::sort(owned.begin(), owned.end());
    EXPECT_EQ(owned, granted);

    // Afterwards the shop has playlists to buy in every category it lists and in every region.
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    ASSERT_TRUE(user);
    // The client learns of the grant separately from the server, and forSale relies on the
    // client's ownership.
    ASSERT_TRUE(until([&] { return user->getUserPlaylistIds().size() == 6; }));
    MusicShopController& shop = MusicShopController::instance();
    FuturePtr loaded = shop.refreshPlaylistsCatalogIfNecessary()->join(shop.refreshCategoriesIfNecessary());
    ASSERT_TRUE(until([&] { return loaded->isComplete(); }));
    ASSERT_TRUE(loaded->isSuccess());
    const auto forSale = [&](const std::vector<PlaylistPtr>& list) {
        return std::count_if(list.begin(), list.end(), [&](const PlaylistPtr& p) { return p && !user->isOwningGenreId(p->getId()); });
    };
    // A list that is not there becomes an empty one, so the count is 0 and the expectation fails
    // instead of a null being dereferenced.
    const auto listed = [](const MusicShopController::PlaylistList& list) { return list ? *list : std::vector<PlaylistPtr>(); };
    const auto categories = shop.categories();
    ASSERT_GE(categories.size(), genreIds.size() + 2);
    for (const MusicShopCategoryPtr& category : categories) {
        SCOPED_TRACE(category->id());
        // The local category gets its playlists by the selected region, the others by the category
        // itself.
        const auto list = category->id() == MusicShopCategory::LOCAL_ID
                              ? shop.getPlaylistsByLocale(RegionController::instance().getSelectedRegion())
                              : shop.getPlaylistsByCategory(*category);
        EXPECT_GE(forSale(listed(list)), 1);
    }
    const auto regions = shop.availableLocales();
    EXPECT_GE(regions.size(), 2u);
    for (const std::string& region : regions) EXPECT_GE(forSale(listed(shop.getPlaylistsByLocale(region))), 1) << region;
    EXPECT_GE(forSale(shop.newReleases()), 1);
    EXPECT_GE(shop.getPlaylistsForShop().size(), 30u);
}

}  // namespace
}  // namespace qx::test
