/*
 * Exercises the server's interstitial, one-time-offer, invite, featured-playlist and offer-details
 * endpoints as one signed-up player. Requests go through the fixture's post(), which returns the
 * parsed reply and leaves the raw one in last; passing false as its third argument sends the
 * request without the player's session. Expected values are mostly worked out from the server's
 * own catalogue, so playlists can be added there without touching most checks. Effects are read
 * back from server->state(), and refusals are proven by comparing the text of the state file
 * before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

// The empty subclass gives these tests a suite name of their own; set-up and helpers come from the
// base.
class InterstitialEndpointsTest : public SignedUpServerTest {};

TEST_F(InterstitialEndpointsTest, TheConfigurationCarriesTheRotationsEntries) {
    const Json config = post("api/v3/me/campaigns", {});
    ASSERT_EQ(last.status, 200) << last.body;
    const Json& entries = config["interstitials"];
    ASSERT_TRUE(entries.is_array());
    // Without this check an empty list would pass, since the loop below would then test nothing.
    ASSERT_FALSE(entries.empty());
    for (const Json& entry : entries) {
        EXPECT_TRUE(entry["id"].is_string());
        EXPECT_TRUE(entry["period"].is_number_integer());
        EXPECT_TRUE(entry["priority"].is_number_integer());
    }
    EXPECT_FALSE(server->state().contains("interstitials")) << "asking changes nothing";
}

// The catalogue's new releases, in its order.
std::vector<const Catalogue::Playlist*> newReleasesOf(const Catalogue& catalogue) {
    // Holds addresses into the catalogue, not copies, so the result must not outlive the catalogue
    // it was built from.
    std::vector<const Catalogue::Playlist*> out;
    for (const auto& playlist : catalogue.playlists())
        if (playlist.newRelease) out.push_back(&playlist);
    return out;
}

TEST_F(InterstitialEndpointsTest, AdvertisedPlaylistsAreTheUnownedOnesAndNewOnesTheLatest) {
    const Json advertised = post("api/v3/playlist/interstitial", {})["playlists"];
    ASSERT_TRUE(advertised.is_array());
    // Counts what a player who owns nothing should be offered: one for each playlist that is not
    // VIP-only. With 10 playlists of which 2 are VIP-only, 8 are expected.
    std::size_t offered = 0;
    for (const auto& playlist : server->catalogue().playlists()) offered += playlist.vipOnly ? 0 : 1;
    // The strict comparison makes sure there is at least one VIP exclusive; otherwise the
    // exclusion checked next would never be put to the test.
    ASSERT_LT(offered, server->catalogue().playlists().size()) << "the catalogue has VIP exclusives";
    EXPECT_EQ(advertised.size(), offered) << "a new player owns none, and VIP exclusives are not advertised";
    for (const Json& entry : advertised) EXPECT_FALSE(server->catalogue().playlist(entry["genreId"])->vipOnly);
    EXPECT_TRUE(advertised[0]["genreId"].is_string());
    EXPECT_TRUE(advertised[0]["picUrl"].is_string());
    const auto releases = newReleasesOf(server->catalogue());
    const Json fresh = post("api/v3/playlist/interstitial/new", {})["playlists"];
    ASSERT_EQ(fresh.size(), releases.size());
    // Both back() calls below need a last element. The sizes were just found equal, so this one
    // check covers both lists.
    ASSERT_FALSE(releases.empty());
    EXPECT_EQ(fresh.back()["genreId"], releases.back()->genreId);
    EXPECT_EQ(post("api/v3/playlist/interstitial", {}, false)["error"], "AUTHENTICATION_FAILED");
}

TEST_F(InterstitialEndpointsTest, AOneTimeOfferIsUsedOnce) {
    EXPECT_EQ(post("api/v3/playlist/interstitial/one-time-offer", {{"offerType", "3stars"}})["used"], true);
    EXPECT_EQ(server->state()["oneTimeOffers"][userId], Json::array({"3stars"}));
    // Taken after the first use, so the comparison at the end covers both refusals: the repeated
    // offer and the request without an offerType.
    const std::string before = stateFile();
    EXPECT_EQ(post("api/v3/playlist/interstitial/one-time-offer", {{"offerType", "3stars"}})["error"], "INVALID_STATE");
    EXPECT_EQ(post("api/v3/playlist/interstitial/one-time-offer", {})["error"], "INVALID_INPUT");
    EXPECT_EQ(stateFile(), before);
}

TEST_F(InterstitialEndpointsTest, NewPlaylistsCarryTheirArtistsAndResizablePicture) {
    const Json fresh = post("api/v3/playlist/interstitial/new", {})["playlists"];
    // Exactly two releases are required because the test pairs fresh[1] with the last catalogue
    // release; a third one would make the two differ.
    ASSERT_EQ(fresh.size(), 2u);
    const auto& playlist = *newReleasesOf(server->catalogue()).back();
    ASSERT_TRUE(fresh[1]["artists"].is_array());
    // The list has one artist for each song, so its length follows the songs.
    EXPECT_EQ(fresh[1]["artists"].size(), playlist.songs.size());
    EXPECT_EQ(fresh[1]["artists"][0], playlist.songs[0].artist);
    EXPECT_EQ(fresh[1]["dynamicPicUrl"], fresh[1]["picUrl"]);
}

TEST_F(InterstitialEndpointsTest, EachInviteTierEarnsOneFreePlaylistOnceAndKeepsTheNames) {
    // Builds the JSON text of n invented names, as the form field carries it: names(2) gives
    // ["Friend 1","Friend 2"].
    const auto names = [](int n) {
        Json list = Json::array();
        for (int i = 1; i <= n; ++i) list.push_back("Friend " + std::to_string(i));
        return list.dump();
    };
    const char* path = "api/v3/playlist/fbinvite";
    const char* flag = "InvitedFacebookFriendsNameForPlaylist";
    // The counts 4, 7, 9 and 30 straddle the tiers: 4 reaches none, 7 reaches the first, 9 is
    // still in the first and 30 reaches the third.
    EXPECT_EQ(post(path, {{flag, names(4)}})["error"], "INVALID_STATE") << "below the first tier";
    EXPECT_EQ(post(path, {{flag, names(7)}})["freePlaylists"], 1);
    // A size of 7 also shows that the names are stored as a parsed list: a JSON string counts as
    // one element, whatever its length.
    EXPECT_EQ(server->state()["players"][userId]["flags"][flag].size(), 7u);
    const std::string before = stateFile();
    EXPECT_EQ(post(path, {{flag, names(9)}})["error"], "INVALID_STATE") << "the same tier again";
    EXPECT_EQ(stateFile(), before);
    // freePlaylists is a running total: the 1 earned with 7 names plus 2 for the tiers passed
    // between 9 and 30 makes 3.
    EXPECT_EQ(post(path, {{flag, names(30)}})["freePlaylists"], 3) << "two tiers at once";
    // Well-formed JSON is not enough: one entry that is not a string refuses the whole list.
    EXPECT_EQ(post(path, {{flag, "[\"A\", 3]"}})["error"], "INVALID_INPUT");
    EXPECT_EQ(post(path, {{flag, "not json"}})["error"], "INVALID_INPUT");
    EXPECT_EQ(post(path, {{flag, names(5)}}, false)["error"], "AUTHENTICATION_FAILED");
}

TEST_F(InterstitialEndpointsTest, FeaturedPlaylistEventsAreKeptPerPlayer) {
    post("api/v3/analytics/featured-playlist", {{"ref", "camp-1"}, {"type", "like"}});
    // An empty ref is accepted and stored as it is, whereas an unlisted type such as "drop" is
    // refused below. Events are appended in the order sent.
    post("api/v3/analytics/featured-playlist", {{"ref", ""}, {"type", "buy"}});
    EXPECT_EQ(server->state()["featuredPlaylistEvents"][userId],
              Json::array({Json{{"ref", "camp-1"}, {"type", "like"}}, Json{{"ref", ""}, {"type", "buy"}}}));
    EXPECT_EQ(post("api/v3/analytics/featured-playlist", {{"ref", "x"}, {"type", "drop"}})["error"], "INVALID_INPUT");
}

}  // namespace
}  // namespace qx::localserver::test

namespace qx::localserver::test {
namespace {

class PlaylistOfferEndpointsTest : public SignedUpServerTest {};

TEST_F(PlaylistOfferEndpointsTest, TheOffersCarryTheKeysTheirScreensReadAndTheThreeStarOfferIsMarkedSeen) {
    // Each advertised entry gives its id and name under two keys, and the checks below hold the
    // pairs equal.
    const Json advertised = post("api/v3/playlist/interstitial", {})["playlists"];
    ASSERT_FALSE(advertised.empty());
    EXPECT_EQ(advertised[0]["id"], advertised[0]["genreId"]);
    EXPECT_EQ(advertised[0]["name"], advertised[0]["genreName"]);
    EXPECT_TRUE(advertised[0]["dynamicPicUrl"].is_string());
    EXPECT_TRUE(advertised[0]["albumPics"].is_array());

    // All form fields travel as text, the page size included.
    const Json details = post("api/v3/playlist/details", {{"genreId", "102"}, {"songsPerPage", "30"}, {"deviceType", "iOS"}})["details"];
    ASSERT_FALSE(last.isError) << last.body;
    EXPECT_EQ(details["price"], 150);
    EXPECT_EQ(details["discountedPrice"], 75) << "what the trial price pays";
    EXPECT_TRUE(details["dynamicPicUrl"].get<std::string>().find("playlist-102") != std::string::npos);
    EXPECT_TRUE(details["albumPics"].is_array());

    // Checked before the offer is used, so that the value found afterwards must come from that
    // request.
    EXPECT_FALSE(server->state()["players"][userId].contains("hasSeenThreeStarInterstitial"));
    post("api/v3/playlist/interstitial/one-time-offer", {{"offerType", "3stars"}});
    EXPECT_EQ(server->state()["players"][userId]["hasSeenThreeStarInterstitial"], true) << "the player's data says it";
}

}  // namespace
}  // namespace qx::localserver::test
