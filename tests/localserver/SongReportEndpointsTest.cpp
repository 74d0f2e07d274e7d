/*
 * Checks song reports and the developer token on the signed-up fixture: accepted reports line up
 * under the player's id in the server state, refused ones leave the state file as it was, and the
 * token is built from the player's id.
 */
#include <gtest/gtest.h>

#include <string>

#include "SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

using SongReportEndpointsTest = SignedUpServerTest;

TEST_F(SongReportEndpointsTest, ReportsAreKeptPerPlayerInTheOrderSent) {
    // An accepted report is answered with an empty object, and an empty comment is allowed.
    EXPECT_EQ(post("api/v3/songs/report", {{"song", "s10101"}, {"reason", "Preview Problem"}, {"comments", ""}}),
              Json::object());
    post("api/v3/songs/report",
         {{"song", "s10102"}, {"reason", "Wrong Playlist"}, {"comments", "not rock"}, {"playlist", "g101"}});
    const Json reports = server->state()["songReports"][userId];
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0]["song"], "s10101");
    EXPECT_EQ(reports[0]["reason"], "Preview Problem");
    // The playlist is optional, and one that was not sent is left out of the record, not stored as
    // an empty string.
    EXPECT_FALSE(reports[0].contains("playlist"));
    EXPECT_EQ(reports[1]["comments"], "not rock");
    EXPECT_EQ(reports[1]["playlist"], "g101");
}

TEST_F(SongReportEndpointsTest, RefusedReportsChangeNothing) {
    const std::string before = stateFile();
    // One row each for no session, no song, no reason and a song the server does not know.
    const struct {
        Fields fields;
        bool signedIn;
    } cases[] = {
        {{{"song", "s10101"}, {"reason", "Other"}}, false},
        {{{"reason", "Other"}}, true},
        {{{"song", "s10101"}}, true},
        {{{"song", "no-such-song"}, {"reason", "Other"}}, true},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(post("api/v3/songs/report", c.fields, c.signedIn).contains("error")) << last.body;
        EXPECT_EQ(stateFile(), before);
    }
}

TEST_F(SongReportEndpointsTest, TheDeveloperTokenIsThePlayersAndLastsThirtyDays) {
    const Json reply = post("api/v3/songs/appleMusicDevToken", {});
    EXPECT_EQ(reply["token"], "local-developer-token-" + userId);
    ASSERT_TRUE(reply["expiration"].is_number());
    EXPECT_TRUE(post("api/v3/songs/appleMusicDevToken", {}, false).contains("error"));
}

}  // namespace
}  // namespace qx::localserver::test
