/*
 * Walks the playlist screens on two devices and saves a picture of each state, with checks that
 * the expected screen, footer, header or popup is up. The whole walk is one loop body run once per
 * device: each step prepares the fakes, opens a screen, calls save() and then leave() to get back
 * to where it began. The fakes outlive a pass, so a step that turns on VIP or a sale turns it off
 * again before the next step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "playlists/JoinRacePopup.h"
#include "playlists/PlaylistInfoFixture.h"
#include "playlists/PlaylistSongInfoScreen.h"
#include "playlists/VipPickAPlaylistScreen.h"
#include "support/FakeProfileController.h"
#include "support/StagePicture.h"

namespace qx::test {
namespace {

// The pictures of the VIP pick, songs and details screens on a phone and a tablet, for review
// (QX_SCREENSHOT_DIR); each screen is also checked to have drawn its parts.
class PlaylistScreenPicturesTest : public PlaylistInfoFixture {
protected:
    // Runs 60 frames first so that transitions can settle. The tag in the name keeps the devices
    // apart, as in "playlists_ipad_songs.png".
    void save(const std::string& name) {
        runFrames(60);
        auto bitmap = test::stageSizedPicture(*stage);
        test::savePicture(*bitmap, std::string("playlists_") + name + ".png");
    }
    // The popup goes first, then the screen under it; steps that opened no popup call this too.
    void leave() {
        manager->removePopup();
        manager->showPreviousScreen();
        runFrames(40);
    }
    FakeProfileController profiles;
};

TEST_F(PlaylistScreenPicturesTest, PicturesOfTheVipPickSongsAndDetails) {
    for (const char* device : {"iphone-notch", "ipad"}) {
        SCOPED_TRACE(device);
        useDevice(device);
        const std::string tag = device;

        host.currentUserVip = true;
        catalogue.saved = {"700"};
        auto model = std::make_shared<PvPModel>();
        model->opponentId = "opp1";
        model->opponentName = "Al";
        manager->showSelectGenreScreen(true, Value(model));
        runFrames(40);
        auto vip = std::dynamic_pointer_cast<VipPickAPlaylistScreen>(manager->getCurrentScreen());
        ASSERT_TRUE(vip && vip->userSwapContainer());
        EXPECT_FALSE(vip->playlistItems().empty());
        click(vip->userSwapContainer());
        // Takes the newest fetch, because the fake still holds the first device's fetch when the
        // second pass runs. It is answered before the picture, or the opponent's side would still
        // be loading.
        profiles.playlistFetches.back().future->complete(Value::list());
        save(tag + "_vipPickSwapped");
        leave();
        host.currentUserVip = false;

        Value songs = Value::list();
        for (int i = 0; i < 12; ++i)
            songs.push(Value::object({{"id", "s" + std::to_string(i)}, {"artist", "Artist " + std::to_string(i)}, {"title", "Song title " + std::to_string(i)}}));
        entry("730", Value::object({{"description", "The songs everyone hums on a road trip, old and new."}}));
        manager->showPlaylistSongInfo(Value(Genre::createFromObject(Value::object({{"genreId", "730"}, {"genreName", "Road Trip"}, {"songs", songs}}))));
        runFrames(40);
        ASSERT_TRUE(std::dynamic_pointer_cast<PlaylistSongInfoScreen>(manager->getCurrentScreen()));
        save(tag + "_songs");
        leave();

        auto owned = showInfo("101", 120, true);
        ASSERT_TRUE(owned);
        EXPECT_EQ(owned->footerVariant(), PlaylistInfoScreen::FooterVariant::Owned);
        save(tag + "_detailsOwned");
        leave();

        packSale.onSale.insert("700");
        packSale.prices["700"] = 300;
        auto sale = showInfo("700");
        ASSERT_TRUE(sale);
        EXPECT_TRUE(sale->saleCountdownRunning());
        save(tag + "_detailsOnSale");
        leave();
        // "700" is opened again below for the two-page pictures, so its sale has to end here.
        packSale.onSale.clear();

        rerelease("740", false);
        auto race = showInfo("740", 300);
        ASSERT_TRUE(race);
        EXPECT_EQ(race->headerMode(), PlaylistInfoScreen::HeaderMode::CoinsAndPowerUps);
        save(tag + "_detailsRerelease");
        click(race->pageView(0)->getDescendant("joinButton"));
        runFrames(40);
        ASSERT_TRUE(std::dynamic_pointer_cast<JoinRacePopup>(manager->getCurrentPopUp()));
        save(tag + "_joinPopup");
        leave();

        auto pages = showInfo("700", 40, false, opponent("Al"), openRace(true));
        ASSERT_TRUE(pages);
        EXPECT_EQ(pages->pages().size(), 2u);
        save(tag + "_detailsTwoPages");
        // Pages count from 0, so this is the second of the two.
        pages->showPage(1);
        save(tag + "_detailsTwoPagesSecond");
        leave();
    }
}

}  // namespace
}  // namespace qx::test
