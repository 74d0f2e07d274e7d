/*
 * Opens a song from its link, likes it, and opens it again, first in the same run and then after a
 * restart, to see that the like is kept. Every opening waits for the song and its like data, since
 * the like's look means nothing before both are in. The like is also looked up in the server's
 * state under the player's id, which the test sets before anything else.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "localserver/ApiMessage.h"
#include "platform/display/MouseEvent.h"
#include "quiz/Song.h"
#include "songs/IsLikedSearchResults.h"
#include "songs/LikeManager.h"
#include "songs/SongDetailScreen.h"

namespace qx::test {
namespace {

constexpr const char* SONG_ID = "s10101";

// The song details in the app against the local server: a song opened from its shared link,
// liked there, shows as liked when opened again, also after a restart.
class SongDetailsFlowTest : public LocalServerFixture {
protected:
    std::shared_ptr<SongDetailScreen> details() const { return current<SongDetailScreen>(); }
    // Whether the details screen shows its song with the like data in.
    bool settled() const {
        // The screen may be current before its song and like data have arrived, so each is tested
        // in turn.
        auto screen = details();
        return screen && screen->song() && screen->likeData();
    }
    bool likedOnServer() const {
        const auto& likes = serverState()["likes"];
        // A player without an entry counts as having liked nothing; the entry is read only once it
        // is known to exist.
        if (!likes.contains(userId)) return false;
        const auto& mine = likes[userId];
        return std::find(mine.begin(), mine.end(), localserver::Json(SONG_ID)) != mine.end();
    }
    void openFromTheLink() {
        ASSERT_TRUE(Game::current());
        Game::current()->processYouTubePermalink(SONG_ID);
        // Two separate waits, so that a failure tells a screen that never opened from one that
        // never got its data.
        ASSERT_TRUE(until([&] { return details() != nullptr; })) << currentScreenName();
        ASSERT_TRUE(until([&] { return settled(); })) << "the song and its like data";
        EXPECT_EQ(details()->song()->getBackEndLikeId(), SONG_ID);
        EXPECT_EQ(details()->song()->getTitle(), "Thunder Road Ahead");
    }
    void leave() {
        details()->close();
        ASSERT_TRUE(arriveHome()) << currentScreenName();
    }

    std::string userId;
};

TEST_F(SongDetailsFlowTest, ASongLikedOnItsDetailsShowsLikedWhenOpenedAgainAlsoAfterARestart) {
    userId = createAccount();
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    // The likes must go through the app's own manager and not another implementation of the
    // interface.
    ASSERT_TRUE(dynamic_cast<LikeManager*>(ILikeManager::installed()));

    ASSERT_NO_FATAL_FAILURE(openFromTheLink());
    EXPECT_FALSE(details()->likeShownAsLiked());
    auto button = details()->view()->getChildByName("likeSongButton");
    ASSERT_TRUE(button && button->visible());
    button->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // Nothing runs between the click and this check, so the look has to change at once, without
    // waiting for the server's answer.
    EXPECT_TRUE(details()->likeShownAsLiked());
    ASSERT_TRUE(until([&] { return likedOnServer(); })) << "the like reached the server";
    ASSERT_NO_FATAL_FAILURE(leave());

    ASSERT_NO_FATAL_FAILURE(openFromTheLink());
    EXPECT_TRUE(details()->likeShownAsLiked()) << "opened again";
    ASSERT_NO_FATAL_FAILURE(leave());

    run(2000);  // the stored player is written
    stopApp();
    // No sign-in follows this start, so the player comes from what was stored before the stop.
    ASSERT_TRUE(startApp());
    ASSERT_TRUE(arriveHome()) << currentScreenName();
    ASSERT_NO_FATAL_FAILURE(openFromTheLink());
    EXPECT_TRUE(details()->likeShownAsLiked()) << "after a restart";
    ASSERT_NO_FATAL_FAILURE(leave());
    // The whole log is searched, so one matching record from any of the visits is enough.
    EXPECT_NE(std::find_if(serverLog.begin(), serverLog.end(),
                           [](const std::string& line) { return line.find("api/v3/analytics/song/playback") != std::string::npos; }),
              serverLog.end())
        << "the playback records were sent on leaving";
}

}  // namespace
}  // namespace qx::test
