#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Game.h"
#include "e2e/LocalServerFixture.h"
#include "quiz/Genre.h"
#include "server/IPlaylistPurchaseManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/PlaylistPurchaseManager.h"
#include "shop/MusicShopController.h"
#include "shop/Playlist.h"
#include "shop/ShopController.h"
#include "shop/currency/CoinShopPopUp.h"
#include "shop/UserPlaylistInfo.h"
#include "support/RecordingPopup.h"
#include "ui/CashAmountUIManager.h"
#include "ui/navigation/ScreenCallback.h"
#include "ui/navigation/ScreenManager.h"

namespace qx::test {
namespace {

constexpr const char* PLAYLIST_PURCHASE_FLOW_EMAIL = "bea@example.com";
constexpr const char* PLAYLIST_PURCHASE_FLOW_PASSWORD = "blue-notes";
// The second playlist of the local catalogue and its price during the server's sale (150, 40 %
// off).
constexpr const char* PLAYLIST_PURCHASE_FLOW_PLAYLIST_ID = "102";
constexpr int PRICE = 90;

// A coin purchase of a playlist and its switch, the app against the local server, restarted in
// between.
class PlaylistPurchaseFlowTest : public LocalServerFixture {
protected:
    PlaylistPurchaseFlowTest() {
        popups.popup("BuyPlaylistConfirmationPopup");
        popups.popup("PlaylistBoughtPopup");
    }
    // A player signed up on the server and signed in in the app.
    void signIn() {
        createAccount(PLAYLIST_PURCHASE_FLOW_EMAIL, PLAYLIST_PURCHASE_FLOW_PASSWORD);
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail(PLAYLIST_PURCHASE_FLOW_EMAIL, PLAYLIST_PURCHASE_FLOW_PASSWORD));
        run(2000);
    }
    std::shared_ptr<RecordingPopup> popup(const std::string& name) const {
        auto shown = std::dynamic_pointer_cast<RecordingPopup>(Game::current()->screenManager()->getCurrentPopUp());
        return shown && shown->className == name ? shown : nullptr;
    }
    std::shared_ptr<User> user() const { return SessionProxy::instance().currentUser(); }
    // The catalogue's playlist of that id as the app buys it, at its price now; null when the
    // catalogue lacks it.
    GenrePtr genreOf(const char* id) {
        FuturePtr catalogue = MusicShopController::instance().refreshPlaylistsCatalogIfNecessary();
        EXPECT_TRUE(until([&] { return catalogue->isComplete(); }));
        const PlaylistPtr playlist = MusicShopController::instance().getPlaylistById(id);
        return playlist ? Genre::createFromPlaylist(*playlist) : nullptr;
    }
    // The playlist's record on the player after a restart of the app.
    std::shared_ptr<UserPlaylistInfo> afterRestart() {
        stopApp();
        EXPECT_TRUE(startApp());
        EXPECT_TRUE(until([&] { return user() && user()->getUserPlaylistCount() > 0; }));
        return user() ? user()->getOwnedPlaylistInfo(PLAYLIST_PURCHASE_FLOW_PLAYLIST_ID) : nullptr;
    }

    PopupStandIns popups;
};

TEST_F(PlaylistPurchaseFlowTest, APlaylistBoughtWithCoinsIsOwnedAndItsSwitchSurvivesARestart) {
    CashAmountUIManager::listenToUser();  // as a coin header does
    signIn();
    const int coins = user()->cash();
    ASSERT_GE(coins, PRICE);

    // The app's own manager (naming its class links it into this binary, as the app's link of
    // the whole game library does).
    auto* manager = dynamic_cast<PlaylistPurchaseManager*>(IPlaylistPurchaseManager::installed());
    ASSERT_TRUE(manager);
    const GenrePtr genre = genreOf(PLAYLIST_PURCHASE_FLOW_PLAYLIST_ID);
    ASSERT_TRUE(genre);
    EXPECT_EQ(genre->getPrice(), PRICE) << "the sale's price";
    FuturePtr bought = manager->makePlaylistPurchaseWithFuture(genre, "playlist info",
                                                               IPlaylistPurchaseManager::DEFAULT_PURCHASE_SCENARIO, "test");
    auto confirmation = popup("BuyPlaylistConfirmationPopup");
    ASSERT_TRUE(confirmation);
    ScreenCallback::run(confirmation->arguments.at(1));
    ASSERT_TRUE(until([&] { return popup("PlaylistBoughtPopup") != nullptr; }));
    EXPECT_EQ(user()->cash(), coins - PRICE);
    EXPECT_EQ(CashAmountUIManager::cashAmount(), coins - PRICE);
    EXPECT_TRUE(user()->isOwningGenreId(PLAYLIST_PURCHASE_FLOW_PLAYLIST_ID));
    EXPECT_FALSE(bought->isComplete());
    popup("PlaylistBoughtPopup")->close();
    ASSERT_TRUE(until([&] { return bought->isComplete(); }));
    EXPECT_TRUE(bought->isSuccess());

    auto record = afterRestart();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->activated());
    EXPECT_EQ(user()->cash(), coins - PRICE);

    // Off, then on again, each surviving a restart.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        FuturePtr saved = ShopController::instance()->setPlaylistActivation(genre, on);
        ASSERT_TRUE(until([&] { return saved->isComplete(); }));
        ASSERT_TRUE(saved->isSuccess());
        EXPECT_EQ(user()->getOwnedPlaylistInfo(PLAYLIST_PURCHASE_FLOW_PLAYLIST_ID)->activated(), on);
        record = afterRestart();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->activated(), on);
    }
}

// Each playlist of the server's catalogue at its own price (its sale price: 60, 90 and 180), from
// the player's 200 coins: the cheapest is bought; then the dearest is short of coins, and the
// coin popup says how many, and nothing is sent.
TEST_F(PlaylistPurchaseFlowTest, TheCataloguesPlaylistsAreBoughtAtTheirPriceWhileTheCoinsCoverIt) {
    signIn();
    auto* manager = dynamic_cast<PlaylistPurchaseManager*>(IPlaylistPurchaseManager::installed());
    ASSERT_TRUE(manager);
    ASSERT_TRUE(genreOf("101") && genreOf("103")) << MusicShopController::instance().getPlaylistsForShop().size();
    const GenrePtr cheapest = genreOf("101");
    const GenrePtr next = genreOf("103");
    const int coins = user()->cash();
    ASSERT_GT(cheapest->getPrice(), 0);
    ASSERT_GE(coins, cheapest->getPrice());
    ASSERT_LT(coins - cheapest->getPrice(), next->getPrice());

    manager->makePlaylistPurchaseWithFuture(cheapest, "playlist info", IPlaylistPurchaseManager::DEFAULT_PURCHASE_SCENARIO, "test");
    ASSERT_TRUE(popup("BuyPlaylistConfirmationPopup"));
    ScreenCallback::run(popup("BuyPlaylistConfirmationPopup")->arguments.at(1));
    ASSERT_TRUE(until([&] { return popup("PlaylistBoughtPopup") != nullptr; })) << heard();
    EXPECT_TRUE(user()->isOwningGenreId("101"));
    EXPECT_EQ(user()->cash(), coins - cheapest->getPrice());
    popup("PlaylistBoughtPopup")->close();
    run(1000);

    const int sent = asked("api/v3/playlist/purchase");
    manager->makePlaylistPurchaseWithFuture(next, "playlist info", IPlaylistPurchaseManager::DEFAULT_PURCHASE_SCENARIO, "test");
    if (auto confirmation = popup("BuyPlaylistConfirmationPopup")) ScreenCallback::run(confirmation->arguments.at(1));
    std::shared_ptr<CoinShopPopUp> coinPopup;
    ASSERT_TRUE(until([&] {
        coinPopup = std::dynamic_pointer_cast<CoinShopPopUp>(Game::current()->screenManager()->getCurrentPopUp());
        return coinPopup != nullptr;
    })) << heard();
    EXPECT_EQ(coinPopup->coinsNeeded(), next->getPrice() - user()->cash());
    EXPECT_GT(coinPopup->coinsNeeded(), 0);
    EXPECT_EQ(textOf(coinPopup->view(), "text"),
              "You need " + std::to_string(coinPopup->coinsNeeded()) + " more coins to get " + next->getName() + ".");
    run(1000);
    EXPECT_EQ(asked("api/v3/playlist/purchase"), sent) << "nothing sent without the coins";
    EXPECT_FALSE(user()->isOwningGenreId("103"));
}

}  // namespace
}  // namespace qx::test
