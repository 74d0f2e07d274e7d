#include <gtest/gtest.h>

#include <string>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

class InterstitialEndpointsTest : public SignedUpServerTest {};

TEST_F(InterstitialEndpointsTest, TheConfigurationCarriesTheRotationsEntries) {
    const Json config = post("api/v3/me/campaigns", {});
    ASSERT_EQ(last.status, 200) << last.body;
    const Json& entries = config["interstitials"];
    ASSERT_TRUE(entries.is_array());
    ASSERT_FALSE(entries.empty());
    for (const Json& entry : entries) {
        EXPECT_TRUE(entry["id"].is_string());
        EXPECT_TRUE(entry["period"].is_number_integer());
        EXPECT_TRUE(entry["priority"].is_number_integer());
    }
    EXPECT_FALSE(server->state().contains("interstitials")) << "asking changes nothing";
}

TEST_F(InterstitialEndpointsTest, AdvertisedPlaylistsAreTheUnownedOnesAndNewOnesTheLatest) {
    const Json advertised = post("api/v3/playlist/interstitial", {})["playlists"];
    ASSERT_TRUE(advertised.is_array());
    EXPECT_EQ(advertised.size(), server->catalogue().playlists().size()) << "a new player owns none";
    EXPECT_TRUE(advertised[0]["genreId"].is_string());
    EXPECT_TRUE(advertised[0]["picUrl"].is_string());
    const Json fresh = post("api/v3/playlist/interstitial/new", {})["playlists"];
    ASSERT_EQ(fresh.size(), 2u);
    EXPECT_EQ(fresh[1]["genreId"], server->catalogue().playlists().back().genreId);
    EXPECT_EQ(post("api/v3/playlist/interstitial", {}, false)["error"], "AUTHENTICATION_FAILED");
}

TEST_F(InterstitialEndpointsTest, AOneTimeOfferIsUsedOnce) {
    EXPECT_EQ(post("api/v3/playlist/interstitial/one-time-offer", {{"offerType", "3stars"}})["used"], true);
    EXPECT_EQ(server->state()["oneTimeOffers"][userId], Json::array({"3stars"}));
    const std::string before = stateFile();
    EXPECT_EQ(post("api/v3/playlist/interstitial/one-time-offer", {{"offerType", "3stars"}})["error"], "INVALID_STATE");
    EXPECT_EQ(post("api/v3/playlist/interstitial/one-time-offer", {})["error"], "INVALID_INPUT");
    EXPECT_EQ(stateFile(), before);
}

}  // namespace
}  // namespace qx::localserver::test
