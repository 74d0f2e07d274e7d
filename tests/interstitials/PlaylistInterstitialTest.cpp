/*
 * Checks how a PlaylistInterstitial reads its fields from a server object and a genre id. All
 * values are settled in the constructor, including ownership, which comes from the quiz
 * controller's owned playlists at that moment. An advertiser in the data switches the record to a
 * reduced form with only the reference and the advertiser.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/value/Json.h"
#include "interstitials/PlaylistInterstitial.h"
#include "support/CoreFixture.h"
#include "support/FakeQuizController.h"

namespace qx::test {
namespace {

// Holds each key the record reads except the advertiser, which a test adds when it needs the
// reduced form. The {platform} mark must come back unreplaced.
constexpr const char* FULL = R"({"ref":"camp-1","image":"https://cdn.test/{platform}/a.png","redirectionUrl":"https://sponsor.test",
  "facebookUrl":"https://fb.test/p","twitterLogin":"sponsor","locales":["en","fr"],"facebookPageId":"123"})";

class PlaylistInterstitialTest : public CoreFixture {
protected:
    static Value parse(const std::string& text) { return Json::parse(text).getRight(); }
    // Prints an absent field as "<null>", so it cannot be confused with an empty text that was
    // sent.
    static std::string show(const std::optional<std::string>& field) { return field ? *field : "<null>"; }
    FakeQuizController quiz;
};

TEST_F(PlaylistInterstitialTest, EveryKeyIsKeptAsSentAndOwnershipIsReadOnceAtBuild) {
    quiz.ownedPlaylists = {"g7"};
    const PlaylistInterstitial record(parse(FULL), "g7");
    EXPECT_EQ(record.getGenreId(), "g7");
    EXPECT_EQ(show(record.getRef()), "camp-1");
    EXPECT_EQ(show(record.getAdvertiser()), "<null>");
    EXPECT_EQ(show(record.getImage()), "https://cdn.test/{platform}/a.png");
    EXPECT_EQ(show(record.getRedirectionUrl()), "https://sponsor.test");
    EXPECT_EQ(show(record.getFacebookUrl()), "https://fb.test/p");
    EXPECT_EQ(show(record.getTwitterLogin()), "sponsor");
    EXPECT_EQ(Json::stringify(record.getLocales()), R"(["en","fr"])");
    EXPECT_EQ(show(record.getFacebookPageId()), "123");
    EXPECT_TRUE(record.userOwnsPlaylist());
    // Emptying the list after the build shows that the record keeps its own answer and does not
    // ask the controller again.
    quiz.ownedPlaylists.clear();
    EXPECT_TRUE(record.userOwnsPlaylist()) << "not refreshed later";
}

// Starts from the full data with an owned genre, so the empty fields and the negative ownership
// can only be due to the advertiser.
TEST_F(PlaylistInterstitialTest, AnAdvertiserKeepsOnlyRefAndAdvertiserAndCountsAsNotOwned) {
    quiz.ownedPlaylists = {"g7"};
    Value data = parse(FULL);
    data.set("advertiser", "Acme");
    const PlaylistInterstitial record(data, "g7");
    EXPECT_EQ(show(record.getRef()), "camp-1");
    EXPECT_EQ(show(record.getAdvertiser()), "Acme");
    // Taking these addresses works because the getters return references to the record's fields,
    // which lives through the loop.
    for (const auto* field : {&record.getImage(), &record.getRedirectionUrl(), &record.getFacebookUrl(),
                              &record.getTwitterLogin(), &record.getFacebookPageId()})
        EXPECT_EQ(show(*field), "<null>");
    EXPECT_TRUE(record.getLocales().isNull());
    EXPECT_FALSE(record.userOwnsPlaylist());
}

TEST_F(PlaylistInterstitialTest, AbsentKeysStayEmptyAndANotOwnedPlaylistIsNotOwned) {
    const PlaylistInterstitial record(parse(R"({"image":"https://cdn.test/b.png","facebookUrl":""})"), "g8");
    EXPECT_EQ(show(record.getRef()), "<null>");
    EXPECT_EQ(show(record.getFacebookUrl()), "") << "an empty text is kept as sent";
    EXPECT_EQ(show(record.getTwitterLogin()), "<null>");
    EXPECT_FALSE(record.userOwnsPlaylist());
}

}  // namespace
}  // namespace qx::test
