/*
 * Tests liking and unliking songs, the query for who likes them, the song record behind a shared
 * video link, and the concert lookup. Likes are stored per player under "likes" in the server's
 * state, and the query combines them with the fixed tastes of the bots. Liking, unliking and the
 * video link need a session, while the query and the concert lookup are sent without one.
 */
#include <gtest/gtest.h>

#include <string>

#include "SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

using LikeEndpointsTest = SignedUpServerTest;

TEST_F(LikeEndpointsTest, ALikedSongStaysLikedUntilUnlikedAndTheQueryListsTheAskedPlayersWhoLikeIt) {
    // Spliced into JSON text by hand: the player's id comes first, then the two bots. The replies
    // below list the likers in this same order.
    const std::string users = R"([")" + userId + R"(","bot-ava","bot-leo"])";
    EXPECT_EQ(post("api/v3/songs/likes/is-liking", {{"users", users}, {"songs", R"(["s10101","s10102"])"}}, false),
              Json::parse(R"({"s10101":["bot-ava"],"s10102":["bot-ava"]})"))
        << "bot-ava likes every song, bot-leo none, the player none yet";

    post("api/v3/songs/likes/like", {{"songs", R"(["s10101"])"}});
    ASSERT_EQ(last.status, 200);
    // The repeat must not add a second entry; the stored list is still one song long.
    post("api/v3/songs/likes/like", {{"songs", R"(["s10101"])"}});
    EXPECT_EQ(server->state()["likes"][userId], Json::parse(R"(["s10101"])")) << "liked once";
    EXPECT_EQ(post("api/v3/songs/likes/is-liking", {{"users", users}, {"songs", R"(["s10101","s10102"])"}}, false),
              Json::parse(R"({"s10101":[")" + userId + R"(","bot-ava"],"s10102":["bot-ava"]})"));

    post("api/v3/songs/likes/unlike", {{"songs", R"(["s10101"])"}});
    // Taking back the last like leaves an empty list in the state, not a missing key.
    EXPECT_EQ(server->state()["likes"][userId], Json::array());
}

TEST_F(LikeEndpointsTest, RefusedRequestsChangeNothing) {
    // Gives the state a stored like first, so that a refused request wrongly clearing or extending
    // the list would show in the file.
    post("api/v3/songs/likes/like", {{"songs", R"(["s10101"])"}});
    const std::string before = stateFile();
    // The last case is unsigned like the valid queries above, so what it lacks is the users field,
    // not the session.
    const struct {
        const char* path;
        Fields fields;
        bool signedIn;
    } cases[] = {
        {"api/v3/songs/likes/like", {{"songs", "not json"}}, true},
        {"api/v3/songs/likes/like", {{"songs", R"(["s10102"])"}}, false},
        {"api/v3/songs/likes/unlike", {{"songs", R"({"a":1})"}}, true},
        {"api/v3/songs/likes/is-liking", {{"songs", R"(["s10101"])"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Json reply = post(c.path, c.fields, c.signedIn);
        EXPECT_TRUE(reply.contains("error")) << last.body;
        EXPECT_EQ(stateFile(), before);
    }
}

TEST_F(LikeEndpointsTest, ASharedVideoLinkNamesTheSongRecordTheDetailsScreenReads) {
    const Json record = post("api/v3/songs/youtube/permalink", {{"songId", "s10101"}});
    ASSERT_EQ(last.status, 200) << last.body;
    EXPECT_EQ(record.value("id", ""), "s10101");
    EXPECT_EQ(record.value("title", ""), "Thunder Road Ahead");
    EXPECT_EQ(record.value("artist", ""), "The Iron Lanterns");
    EXPECT_TRUE(record["songUrls"].is_object() && !record["songUrls"].empty());
    // The record gives the same sound under both keys.
    EXPECT_EQ(record["soundUrl"], record["songUrl"]);
    EXPECT_TRUE(post("api/v3/songs/youtube/permalink", {{"songId", "nope"}}).contains("error"));
    EXPECT_TRUE(post("api/v3/songs/youtube/permalink", {{"songId", "s10101"}}, false).contains("error"))
        << "a session is needed";
}

TEST_F(LikeEndpointsTest, TheConcertLookupAnswersEveryArtistAskedWithoutASession) {
    const Json reply = post("api/v3/songs/bandsintown", {{"artists", R"(["The Iron Lanterns","Velvet Static","the iron lanterns"])"}}, false);
    ASSERT_TRUE(reply.contains("data")) << last.body;
    const Json& data = reply["data"];
    // The reply is keyed by each name exactly as it was asked, so two spellings of one artist give
    // two entries, and a name without a match still gets its key with null.
    ASSERT_EQ(data.size(), 3u);
    EXPECT_TRUE(data["The Iron Lanterns"].is_object());
    EXPECT_EQ(data["The Iron Lanterns"]["venue"]["city"], "Lisbon");
    EXPECT_TRUE(data["Velvet Static"].is_null()) << "an artist without a concert";
    EXPECT_TRUE(data["the iron lanterns"].is_null()) << "names match exactly";
    EXPECT_TRUE(post("api/v3/songs/bandsintown", {{"artists", R"({"a":1})"}}, false).contains("error"));
    EXPECT_TRUE(post("api/v3/songs/bandsintown", {}, false).contains("error"));
}

}  // namespace
}  // namespace qx::localserver::test
