/*
 * Checks how the player's saved playlists are kept in the user flags: how two older wishlist forms
 * are converted, when saving is allowed, and when ids that can no longer be saved are dropped.
 * Conversion and saving need both the player's flags and a loaded catalogue, so the tests supply
 * these step by step. Saved times are set against the fixed time NOW, which makes order and age
 * exact.
 */
#include <gtest/gtest.h>

#include "server/UserFlagsController.h"
#include "shop/CatalogFixture.h"
#include "shop/PlaylistCatalogFetcher.h"

namespace qx {
namespace {

using Ids = std::vector<std::string>;

// The catalogue "p1" .. "p3" (shop), "hidden" (hidden) and "owned" (hidden, owned by the
// player).
class SavedListTest : public test::CatalogFixture {
protected:
    Value catalogue() {
        return listReply(Value::list({record("p1", "One"), record("p2", "Two"), record("p3", "Three")}),
                         Value::list({record("hidden", "Hidden"), record("owned", "Owned")}));
    }
    // Makes "owned" a genre the player has, the one thing that sets it apart from "hidden" in the
    // catalogue.
    Value ownedGenres() {
        return Value::object({{"genres", Value::object({{"owned", Value::object({{"level", 3}, {"activated", true}})}})}});
    }
    std::shared_ptr<User> player(const Value& flags) { return makePlayer(flags, ownedGenres()); }
    Value flag(const std::string& name) { return proxy().currentUser()->getFlagValue(name); }
    // The flag requests sent at once so far.
    int flagWrites() { return requestsTo("api/v3/me/flags/update"); }
};

TEST_F(SavedListTest, ALegacyWishlistArrayBecomesSavedTimesAnHourApart) {
    player(Value::object({{"wishlist", Value::list({"p1", "p2", "p3"})}}));
    loadList(catalogue());
    EXPECT_EQ(shop().getSavedList(), (Ids{"p3", "p2", "p1"}));
    // The array holds no times, so they are made up from the position: entry i of n gets NOW - (n
    // - i) hours. For p1 that is 3 - 0 = 3 hours, and the last entry becomes the newest.
    EXPECT_DOUBLE_EQ(shop().getSavedTimestamp("p1"), NOW - 3 * 3600);
    EXPECT_DOUBLE_EQ(shop().getSavedTimestamp("p2"), NOW - 2 * 3600);
    EXPECT_DOUBLE_EQ(shop().getSavedTimestamp("p3"), NOW - 3600);
    // Passing false turns the default newest-first order round.
    EXPECT_EQ(shop().getSavedList(false), (Ids{"p1", "p2", "p3"}));
    EXPECT_TRUE(flag("savedList").isObject());
    EXPECT_EQ(shop().getSavedTimestamp("p9"), -1);
}

TEST_F(SavedListTest, ALegacyWishlistObjectBecomesTheListAndTheWishlistItsIdsLargestFirst) {
    player(Value::object({{"wishlist", Value::object({{"p1", 10}, {"p2", 30}, {"p3", 0}})}}));
    loadList(catalogue());
    // The numbers in the object serve as saved times: 30, 10, 0 give p2, p1, p3. The entry with 0
    // stays in the list.
    EXPECT_EQ(shop().getSavedList(), (Ids{"p2", "p1", "p3"}));
    EXPECT_EQ(flag("wishlist"), Value::list({"p2", "p1", "p3"}));
    EXPECT_EQ(shop().getSavedTimestamp("p3"), -1) << "a saved time 0 reads as -1";
}

TEST_F(SavedListTest, SavingWaitsForTheFlagsAndTheCatalogueAndNeedsASaveablePlaylist) {
    makePlayer();
    shop().addToSavedList("p1");
    EXPECT_TRUE(flag("savedList").isNull()) << "no flags yet";
    // An empty flags object counts as flags received, unlike the player made without any above;
    // now just the catalogue is lacking.
    player(Value::object());
    shop().addToSavedList("p1");
    EXPECT_TRUE(flag("savedList").isNull()) << "no catalogue yet";

    loadList(catalogue());
    // Taken as a baseline, because loading the catalogue may have written flags already. The
    // refused "hidden" must add nothing to it, so the one extra write belongs to "owned".
    const int writes = flagWrites();
    shop().addToSavedList("hidden");
    EXPECT_FALSE(shop().isInSavedList("hidden"));
    shop().addToSavedList("owned");
    EXPECT_TRUE(shop().isInSavedList("owned")) << "owned, though hidden";
    EXPECT_EQ(flagWrites(), writes + 1) << "written at once";
    EXPECT_EQ(proxy().currentUser()->getLastSavedPlaylistId(), "owned");
    loop().advance(10);
    // Moves the server time on so that p1 gets a later saved time than "owned" and the order of
    // the two is certain.
    TimeUtil::setServerTime(NOW + 50);
    shop().addToSavedList("p1");
    EXPECT_EQ(shop().getSavedList(), (Ids{"p1", "owned"}));

    // Removing the last saved playlist clears that mark even when the id is not saved.
    proxy().currentUser()->setLastSavedPlaylistId("p2");
    shop().removeFromSavedList("p2");
    EXPECT_EQ(proxy().currentUser()->getLastSavedPlaylistId(), "");
    shop().removeFromSavedList("owned");
    EXPECT_EQ(shop().getSavedList(), (Ids{"p1"}));
}

// A stale disk copy must not decide what can no longer be saved: only a list from the server
// cleans the saved list, once per run.
TEST_F(SavedListTest, TheCleaningWaitsForAListFromTheServerAndWritesItsDropsAtOnce) {
    // The disk copy knows p1 alone. If it were used for cleaning, "fresh" would be lost although
    // the server still offers it.
    fakes.storage->storeObject(PlaylistCatalogFetcher::STORAGE_KEY,
                               Value::object({{"playlists", Value::list({record("p1", "One")})}, {"_cachedVersion", 2}}));
    player(Value::object({{"savedList", Value::object({{"p1", NOW - 10}, {"fresh", NOW - 5}, {"gone", NOW - 1}})}}));
    shop().refreshPlaylistsCatalogIfNecessary();
    shop().refreshPlaylistsCatalogIfNecessary();
    ASSERT_TRUE(shop().isCatalogLoaded()) << "the disk copy is processed";
    EXPECT_EQ(shop().getSavedList(), (Ids{"gone", "fresh", "p1"})) << "nothing dropped yet";
    const int writes = flagWrites();

    // The server's list lacks "gone", which is dropped, and has "fresh", which stays; the drop
    // costs a single flag write.
    ASSERT_TRUE(respond(LIST, listReply(Value::list({record("p1", "One"), record("fresh", "Fresh")}))));
    EXPECT_EQ(shop().getSavedList(), (Ids{"fresh", "p1"}));
    EXPECT_EQ(flagWrites(), writes + 1);
    // Once per run: a playlist that leaves the shop later stays saved.
    stored("fresh")->changeProperty("_hidden", Value(true));
    EXPECT_EQ(shop().getSavedList(), (Ids{"fresh", "p1"}));
}

}  // namespace
}  // namespace qx
