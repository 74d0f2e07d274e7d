/*
 * Checks how ShopUtil turns a player's owned records, or a profile's playlists, into catalogue
 * playlists, orders them and ranks their categories by XP. The constructor loads the catalogue and
 * signs in a player whose records only partly match it. The three conversions take no arguments
 * and depend on the signed-in player, so resetting the session proxy is enough to empty them.
 * Their result can be fed to getMostMasteredCategoryIds, which ranks whatever playlists it is
 * given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "server/ProfileDetails.h"
#include "shop/CatalogFixture.h"
#include "shop/ShopUtil.h"

namespace qx {
namespace {

using Ids = std::vector<std::string>;

// The "level" entry holds XP points, not a level number: the category totals below are plain sums
// of it.
Value ownedShopUtil(int xp, bool activated) { return Value::object({{"level", xp}, {"activated", activated}}); }

// A catalogue (one hidden playlist) and a player whose records are, in order: b (5 XP, on),
// missing (not in the catalogue), A (50, off), c (20, on), d (20, on), h (30, on, hidden).
class ShopUtilTest : public test::CatalogFixture {
protected:
    ShopUtilTest() {
        Logger::init(LogLevel::INFO, LogLevel::ERROR);
        loadList(listReply(Value::list({record("b", "beta", {{"categories", Value::list({"rock", "artist"})}}),
                                        record("A", "Alpha", {{"categories", Value::list({"pop", "decades-80s"})}}),
                                        record("c", "Charlie", {{"categories", Value::list({"pop"})}}),
                                        record("d", "delta", {{"categories", Value::list({"rock"})}}),
                                        record("x", "Not owned", {{"categories", Value::list({"jazz"})}})}),
                           Value::list({record("h", "hidden one", {{"hidden", true}}),
                                        record("g3", "G3", {{"hidden", true}})})));
        // The records are in neither XP nor name order, so each of the three conversions has to
        // give a different sequence. A has the most XP but is off, which separates ordering by XP
        // from ordering by activation.
        makePlayer(Value(), Value::object({{"genres", Value::object({{"b", ownedShopUtil(5, true)},
                                                                     {"missing", ownedShopUtil(1, true)},
                                                                     {"A", ownedShopUtil(50, false)},
                                                                     {"c", ownedShopUtil(20, true)},
                                                                     {"d", ownedShopUtil(20, true)},
                                                                     {"h", ownedShopUtil(30, true)}})}}));
    }

    bool printed(const std::string& text) const {
        return std::any_of(console.begin(), console.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
};

TEST_F(ShopUtilTest, TheConversionsSkipRecordsTheCatalogueLacksAndOrderTheRest) {
    // Traced by XP: h 30, c 20, d 20, b 5, then A, whose 50 does not help because it is off. By
    // activation the names are compared, not the ids: "Charlie" comes before "beta" because "C"
    // has a lower code than "b", although the id b would come before c.
    const struct {
        const char* name;
        std::vector<PlaylistPtr> (*convert)();
        Ids expected;
    } cases[] = {
        {"record order", &ShopUtil::convertUserGenreToUserPlaylists, {"b", "A", "c", "d", "h"}},
        // Activated by XP (equal XP in record order), then the others.
        {"by XP", &ShopUtil::convertUserGenreToUserPlaylistsOrderedByXPLevel, {"h", "c", "d", "b", "A"}},
        // Activated by character code, upper case first; "Alpha" is off, so last.
        {"by activation", &ShopUtil::getUserPlaylistsOrderedByActivation, {"c", "b", "d", "h", "A"}},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so every conversion has to log the skipped record itself and
        // cannot pass on a line left by the one before.
        console.clear();
        EXPECT_EQ(ids(c.convert()), c.expected) << c.name;
        EXPECT_TRUE(printed("no playlist found with id = missing")) << c.name << testing::PrintToString(console);
    }
}

TEST_F(ShopUtilTest, TheProfilesPlaylistsComeLastBoughtFirst) {
    // The profile lists its playlists oldest purchase first, so the result is the reverse: c,
    // gone, x, g3 becomes g3, x, c once "gone" is dropped. x appears although the signed-in player
    // does not own it, because the list comes from the profile passed in; g3 is found although it
    // is hidden.
    const ProfileDetails profile(Value::object(
        {{"id", "p1"},
         {"playlists", Value::list({Value::object({{"genreId", "c"}, {"genreName", "Charlie"}}),
                                    Value::object({{"genreId", "gone"}, {"genreName", "Gone"}}),
                                    Value::object({{"genreId", "x"}, {"genreName", "Not owned"}}),
                                    Value::object({{"genreId", "g3"}, {"genreName", "G3"}})})}}));
    EXPECT_EQ(ids(ShopUtil::getUserPlaylistsOrderedByPurchaseDate(profile)), (Ids{"g3", "x", "c"}));
    EXPECT_TRUE(printed("no playlist found with id = gone"));
}

TEST_F(ShopUtilTest, CategoriesAreRankedByXpWithoutArtistAndDecades) {
    // XP counts whether or not a playlist is activated: A is off and still gives pop its 50. The 1
    // XP of "missing" counts nowhere, as the conversion has already dropped that record.
    const auto ranked = ShopUtil::getMostMasteredCategoryIds(ShopUtil::convertUserGenreToUserPlaylists());
    // pop: A 50 + c 20; rock: b 5 + d 20; h has no category.
    const std::vector<ShopUtil::CategoryXp> expected = {{"pop", 70}, {"rock", 25}};
    EXPECT_EQ(ranked, expected);

    const auto zero = ShopUtil::getMostMasteredCategoryIds({stored("x")});
    EXPECT_EQ(zero, (std::vector<ShopUtil::CategoryXp>{{"jazz", 0}})) << "a category with no XP still counts";

    // "best-decades" is left out too, so a decades category is recognised even when the word does
    // not begin the id. With no other category left, the ranking is empty.
    PlaylistPtr onlyArtist = MusicShopController::processPlaylistData(
        record("oa", "Only artist", {{"categories", Value::list({"artist", "decades-90s", "best-decades"})}}));
    EXPECT_TRUE(ShopUtil::getMostMasteredCategoryIds({onlyArtist}).empty());
    EXPECT_TRUE(ShopUtil::getMostMasteredCategoryIds({}).empty());
}

TEST_F(ShopUtilTest, WithoutASignedInPlayerTheConversionsAreEmpty) {
    // Drops the player signed in by the constructor; the catalogue stays loaded, so the empty
    // results come from the absent player alone.
    SessionProxy::resetInstance();
    EXPECT_TRUE(ShopUtil::convertUserGenreToUserPlaylists().empty());
    EXPECT_TRUE(ShopUtil::convertUserGenreToUserPlaylistsOrderedByXPLevel().empty());
    EXPECT_TRUE(ShopUtil::getUserPlaylistsOrderedByActivation().empty());
    EXPECT_TRUE(printed("no signed-in player"));
}

TEST_F(ShopUtilTest, APlayerWithoutPlaylistsGetsEmptyLists) {
    // The reset lets makePlayer start without the constructor's records. Unlike the test above,
    // somebody is signed in here but owns nothing, and the ranking accepts the resulting empty
    // list.
    SessionProxy::resetInstance();
    makePlayer();
    EXPECT_TRUE(ShopUtil::convertUserGenreToUserPlaylists().empty());
    EXPECT_TRUE(ShopUtil::getMostMasteredCategoryIds(ShopUtil::convertUserGenreToUserPlaylists()).empty());
}

}  // namespace
}  // namespace qx
