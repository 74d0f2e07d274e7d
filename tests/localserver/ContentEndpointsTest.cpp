#include <gtest/gtest.h>

#include <set>
#include <string>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

// The content the build made from the catalogue, as the server serves it.
class ContentEndpointsTest : public SignedUpServerTest {
protected:
    ApiReply get(const std::string& path) {
        ApiRequest request;
        request.method = "GET";
        request.path = path;
        return server->handle(request);
    }
    static bool isPng(const ApiReply& reply) {
        return reply.status == 200 && reply.contentType == "image/png" && reply.body.rfind("\x89PNG", 0) == 0;
    }
};

// Each playlist has a cover and each song a picture of its own, at every address the client
// builds for them from the catalogue's records: the server's art, the picture storage's covers
// and album pictures.
TEST_F(ContentEndpointsTest, EveryPlaylistAndSongHasItsOwnBuiltPictureAtEachOfItsAddresses) {
    const Json records = post("api/v3/playlist/list", {})["playlists"];
    std::set<std::string> covers, songPictures;
    for (const Json& record : records) {
        const std::string genreId = record["genreId"];
        SCOPED_TRACE(genreId);
        const std::string dynamic = record["dynamicPicUrl"];
        const std::string root = "http://127.0.0.1/";
        ASSERT_EQ(dynamic.rfind(root, 0), 0u) << dynamic;
        const ApiReply cover = get(dynamic.substr(root.size(), dynamic.find('?') - root.size()));
        ASSERT_TRUE(isPng(cover));
        EXPECT_TRUE(covers.insert(cover.body).second) << "a cover of its own";
        for (const char* folder : {"images/facebook/", "images/facebookBig/"})
            EXPECT_EQ(get(folder + record["picUrl"].get<std::string>()).body, cover.body) << folder;
        for (const Catalogue::Song& song : server->catalogue().playlist(genreId)->songs) {
            const ApiReply picture = get("content/art/song-" + song.songId + ".png");
            ASSERT_TRUE(isPng(picture)) << song.songId;
            EXPECT_TRUE(songPictures.insert(picture.body).second) << song.songId;
            EXPECT_EQ(get("albums/" + song.songId + ".png").body, picture.body);
        }
    }
    // Any other name has a picture of its own colour; a name that is no file name has none.
    EXPECT_TRUE(isPng(get("content/art/user-bot-ava.png")));
    EXPECT_TRUE(isPng(get("content/art/playlist-999.png")));
    EXPECT_NE(get("content/art/playlist-999.png").body, *covers.begin());
    EXPECT_EQ(get("content/art/../clips/s10101.mp3").status, 404);
    EXPECT_EQ(get("images/facebook/a/b.png").status, 404);
}

// Each song's clip is a tune of its own, in both formats.
TEST_F(ContentEndpointsTest, EverySongHasAClipOfItsOwnInBothFormats) {
    std::set<std::string> mp3s, m4as;
    for (const auto& playlist : server->catalogue().playlists())
        for (const auto& song : playlist.songs) {
            const ApiReply mp3 = get("content/clips/" + song.songId + ".mp3");
            const ApiReply m4a = get("content/clips/" + song.songId + ".m4a");
            ASSERT_EQ(mp3.status, 200) << song.songId;
            ASSERT_EQ(m4a.status, 200) << song.songId;
            EXPECT_EQ(mp3.contentType, "audio/mpeg");
            EXPECT_EQ(m4a.contentType, "audio/mp4");
            EXPECT_GT(mp3.body.size(), 10000u);
            EXPECT_TRUE(mp3s.insert(mp3.body).second) << song.songId;
            EXPECT_TRUE(m4as.insert(m4a.body).second) << song.songId;
        }
    EXPECT_EQ(get("content/clips/nosuchsong.mp3").status, 404);
}

}  // namespace
}  // namespace qx::localserver::test
