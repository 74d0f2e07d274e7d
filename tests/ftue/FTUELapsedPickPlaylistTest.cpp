/*
 * Plays FTUELapsedPickPlaylist frame by frame on the fixture's stage and checks when it takes a
 * pick and when it completes. open() readies the services, gives the player playlists, shows the
 * screen and hands it the machine; the tests then advance frames, tap, and read the pick back from
 * PlaylistService. A pick comes from a playlist button or, once the my-playlists button was
 * tapped, from the quiz controller's userHasPickedAPlaylist signal. Either one starts the closing,
 * which ends in a single completion.
 */
#include <gtest/gtest.h>

#include "ftue/FTUEPickScreensFixture.h"
#include "ftue/screens/FTUELapsedPickPlaylist.h"
#include "platform/display/TextField.h"

namespace qx::test {
namespace {

// The clip's entrance, from "start" to "end".
constexpr int LAPSED_ENTRANCE_FRAMES = 45;
// The closing panel's 0.75 s.
constexpr int LAPSED_CLOSING_FRAMES = 45;

class FTUELapsedPickPlaylistTest : public FTUEPickScreensFixture {
protected:
    FTUELapsedPickPlaylistTest() { setCategory("isQX2ActiveFromQX1"); }
    std::shared_ptr<FTUELapsedPickPlaylist> open(const std::vector<std::string>& owned) {
        playlists = &readyServices();
        ownPlaylists(owned);
        screen = show<FTUELapsedPickPlaylist>(completions);
        screen->setMachine(*machine);
        return screen;
    }
    std::string selected() const { return playlists->selectedPlaylist ? playlists->selectedPlaylist->getId() : "<none>"; }

    PlaylistService* playlists = nullptr;
    std::shared_ptr<FTUELapsedPickPlaylist> screen;
    int completions = 0;
};

TEST_F(FTUELapsedPickPlaylistTest, PlaylistTapsWaitForTheEndAndCloseOverThreeQuartersOfASecond) {
    open({"a", "b", "c", "d"});
    EXPECT_EQ(screen->view()->getDescendantAs<TextField>("pickText.title")->text(),
              "FTUE_PICK_A_PLAYLIST_TITLE_FREE_PLAYLISTS{numPlaylists=3}");
    EXPECT_FALSE(screen->playlistButton(3)) << "more playlists than buttons";
    frames(10);
    tap(screen->playlistButton(1));
    EXPECT_FALSE(screen->isClosing()) << "before the end";
    frames(LAPSED_ENTRANCE_FRAMES);
    ASSERT_TRUE(screen->takesPlaylistTaps());
    tap(screen->playlistButton(1));
    EXPECT_EQ(selected(), "b");
    EXPECT_TRUE(screen->isClosing());
    // frames() advances 17 ms a step, so 40 frames are 680 ms, short of the 750 ms closing, and 6
    // more make 782 ms, just past it.
    frames(LAPSED_CLOSING_FRAMES - 5);
    EXPECT_EQ(completions, 0);
    frames(6);
    EXPECT_EQ(completions, 1);
}

TEST_F(FTUELapsedPickPlaylistTest, MyPlaylistsWaitsForAPickThereAndAHiddenOwnedPlaylistIsTaken) {
    open({"a", "b"});
    frames(LAPSED_ENTRANCE_FRAMES);
    tap(screen->view()->getChildByName("myPlaylistsButton"));
    ASSERT_FALSE(shop.calls.empty());
    EXPECT_TRUE(shop.calls.back().starts_with("ShopController.openOwnedPlaylistScreen:pick,")) << shop.calls.back();
    // Back without a pick: still waiting, and a playlist here closes as usual.
    EXPECT_FALSE(screen->isClosing());
    tap(screen->playlistButton(0));
    EXPECT_EQ(selected(), "a");
    frames(LAPSED_CLOSING_FRAMES + 2);
    EXPECT_EQ(completions, 1);
    // The tap on "a" ended the wait that the my-playlists button began, so a late pick signal must
    // not replace the selection.
    quiz.userHasPickedAPlaylist.dispatch("b", nullptr);
    EXPECT_EQ(selected(), "a") << "no longer waiting";

    completions = 0;
    open({"a"});
    frames(LAPSED_ENTRANCE_FRAMES);
    // Hiding takes the playlist out of the catalogue's lookup, so the screen can't depend on
    // getPlaylistById to resolve this pick.
    playlist("hidden")->changeProperty("_hidden", Value(true));
    ASSERT_FALSE(catalogue.getPlaylistById("hidden"));
    tap(screen->view()->getChildByName("myPlaylistsButton"));
    quiz.userHasPickedAPlaylist.dispatch("hidden", nullptr);
    EXPECT_EQ(selected(), "hidden");
    frames(LAPSED_CLOSING_FRAMES + 2);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace qx::test
