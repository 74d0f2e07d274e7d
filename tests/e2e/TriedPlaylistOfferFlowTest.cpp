#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "platform/display/Bitmap.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/FeaturedPlaylist.h"
#include "shop/ShopController.h"
#include "shop/playlists/OwnedPlaylistViewScreen.h"
#include "shop/vip/BuyTriedPlaylistInsterstitial.h"
#include "shop/vip/VipVsBuyAccessInterstitial.h"
#include "support/RecordingPopup.h"
#include "ui/navigation/ScreenCallback.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

// A playlist of the local catalogue (150 coins) that the player tried for free.
constexpr const char* TRIED_PLAYLIST_ID = "102";

// The tried-playlist offer of the app against the local server: the details and the cover
// picture bring up the thumbs card; keeping the playlist buys it at the trial price, and the
// player's own playlists then hold it.
class TriedPlaylistOfferFlowTest : public LocalServerFixture {
protected:
    void SetUp() override {
        userId = createAccount();
        // Written before the app starts, so the first sign-in already loads this balance. It
        // covers the 75 coins of the trial price, leaving 925.
        editServerState([this](localserver::Json& state) { state["players"][userId]["cash"] = 1000; });
        endTheSale();
        // These two popups are replaced by recording ones, which keep their arguments; popup()
        // below recognises no other kind.
        popups.popup("BuyPlaylistConfirmationPopup");
        popups.popup("PlaylistBoughtPopup");
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail());
        ASSERT_TRUE(until([&] { return currentScreenName() == "HomeScreen"; })) << currentScreenName();
    }
    static std::shared_ptr<User> user() { return SessionProxy::instance().currentUser(); }
    static ScreenManager& screens() { return *Game::current()->screenManager(); }
    // Null when no popup shows, when it is not a recording one or when it has another name, so it
    // can serve directly as a wait condition.
    std::shared_ptr<RecordingPopup> popup(const std::string& name) const {
        auto shown = std::dynamic_pointer_cast<RecordingPopup>(screens().getCurrentPopUp());
        return shown && shown->className == name ? shown : nullptr;
    }

    std::string userId;
    PopupStandIns popups;
};

TEST_F(TriedPlaylistOfferFlowTest, TheTriedPlaylistIsOfferedWithItsPictureAndKeptAtTheTrialPrice) {
    // Only type, name and id are given here. The price and the picture checked below therefore
    // cannot come from this object and have to be loaded by the app.
    ShopController::instance()->setPlaylistToTry(std::make_shared<FeaturedPlaylist>(
        Value::object({{"type", "free"}, {"name", "Tried"}, {"id", TRIED_PLAYLIST_ID}})));
    // The class is looked up by this string, so its unusual spelling has to match the class name
    // exactly.
    screens().showInterstitial(Value::object({{"id", "buyTriedNewPlaylist"}, {"displayClass", "BuyTriedPlaylistInsterstitial"}}));
    auto screen = current<BuyTriedPlaylistInsterstitial>();
    ASSERT_TRUE(screen);
    // The content may not exist on the first passes, hence the null checks; a Bitmap under
    // "picture" marks the cover as loaded.
    ASSERT_TRUE(until([&] {
        auto holder = screen->contentB() ? screen->contentB()->getDescendantAs<DisplayObjectContainer>("playlistImg.playlist") : nullptr;
        return holder && std::dynamic_pointer_cast<Bitmap>(holder->getChildByName("picture")) != nullptr;
    })) << "the details and the cover from the server";
    EXPECT_EQ(screen->playlistInfo()->id, TRIED_PLAYLIST_ID);
    EXPECT_EQ(screen->playlistInfo()->regularPrice, 150);

    // Read from the server just before the purchase, so the later check measures the price alone,
    // whatever the balance is by now.
    const int coins = serverState()["players"][userId]["cash"].get<int>();
    run(2000);
    click(screen->contentB()->getDescendant("likedIt"));
    // Naming the choice screen's class keeps its registration in the test binary.
    std::shared_ptr<VipVsBuyAccessInterstitial> choice;
    // Liking the playlist leads either to the choice screen or to a keep button on the same
    // screen. The wait accepts both, and choice stays null in the second case.
    ASSERT_TRUE(until([&] {
        choice = current<VipVsBuyAccessInterstitial>();
        return choice || (screen->keepButton() != nullptr);
    })) << currentScreenName();
    if (choice) {
        // A player due VIP upsells chooses coins.
        run(600);
        click(choice->survey()->getDescendant("adsButton"));
    } else {
        run(500);
        click(screen->keepButton());
    }
    ASSERT_TRUE(until([&] { return popup("BuyPlaylistConfirmationPopup") != nullptr; })) << currentScreenName();
    // The popup's second argument is the callback that confirms the purchase; running it stands in
    // for the player's tap. at() throws if the popup was opened with fewer arguments.
    ScreenCallback::run(popup("BuyPlaylistConfirmationPopup")->arguments.at(1));
    // The app's own user is waited for first; the server has then handled the purchase, and its
    // state can be read at once.
    ASSERT_TRUE(until([&] { return user()->isOwningGenreId(TRIED_PLAYLIST_ID); }));
    EXPECT_TRUE(serverState()["players"][userId]["genres"].contains(TRIED_PLAYLIST_ID));
    // Half of the regular 150 is charged: from 1000 coins, 925 would remain.
    EXPECT_EQ(serverState()["players"][userId]["cash"].get<int>(), coins - 75) << "the trial price: purchaseWithTrialPrice";

    ShopController::instance()->openOwnedPlaylistScreen(false);
    std::shared_ptr<OwnedPlaylistViewScreen> owned;
    ASSERT_TRUE(until([&] {
        owned = current<OwnedPlaylistViewScreen>();
        return owned && !owned->isLoading() && !owned->shownPlaylists().empty();
    })) << currentScreenName();
    bool listed = false;
    // Searches by id, since the player may own other playlists and the order is not part of the
    // check.
    for (const auto& playlist : owned->shownPlaylists()) listed = listed || playlist->getId() == TRIED_PLAYLIST_ID;
    EXPECT_TRUE(listed) << "the kept playlist is among the player's own";
}

}  // namespace
}  // namespace qx::test
