/*
 * Renders the offer and explainer interstitials in their main states and checks that the pictures
 * are not nearly empty and that key buttons pass the within() check. A test prepares the fakes,
 * opens a screen with show(), feeds it the reply it waits for, lets time pass and calls shot().
 * The reply has to come after the screen is open, and the waits decide which state is drawn.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/value/Json.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/MusicShopController.h"
#include "shop/vip/BenefitInterstitial.h"
#include "shop/vip/BuyPlaylistInterstitial.h"
#include "shop/vip/BuyTriedPlaylistInsterstitial.h"
#include "shop/vip/PlaylistOffersFixture.h"
#include "shop/vip/ThreeStarOfferInterstitial.h"

namespace qx::test {
namespace {

// The three-star, playlist and explainer interstitials drawn headless with the English texts on
// a phone and a tablet in their main states; with QX_SCREENSHOT_DIR set the pictures are
// written there for review.
class PlaylistOffersPicturesTest : public PlaylistOffersFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The device name has to reach the base constructor; googletest sets the parameter before it
    // creates the fixture, so GetParam() is usable here.
    PlaylistOffersPicturesTest() : PlaylistOffersFixture(GetParam()) {}

    template <class T>
    std::shared_ptr<T> show(const std::string& id, const std::string& className) {
        manager->showScreen("OpenerScreen");
        runFrames(30);
        auto screen = arrive<T>(id, className);
        // EXPECT is used because googletest's fatal ASSERT macros need a function that returns
        // void, and this one returns the screen.
        EXPECT_TRUE(screen) << className;
        return screen;
    }
    void shot(const std::string& name, std::size_t atLeast = 8) {
        // Answers the shop pictures asked for so far, so they are drawn. Requests made after this
        // point stay pending until the next shot.
        answerShopPictures();
        const Rectangle all{0, 0, static_cast<double>(stage->stageWidth()), static_cast<double>(stage->stageHeight())};
        EXPECT_GT(picture("vip_" + name, all), atLeast) << name << " shows little";
    }
};

TEST_P(PlaylistOffersPicturesTest, TheThreeStarOffer) {
    controller.playlistInfo = IInterstitialController::PlaylistInfo{"Disco Hits", "disco.png", 3};
    auto screen = show<ThreeStarOfferInterstitial>("threeStarOffer", "ThreeStarOfferInterstitial");
    wait(1600);
    shot("threeStarOffer");
    for (const char* part : {"buyButton", "bigBox", "titleBox", "fiftyBadge"}) within(screen->content()->getDescendant(part), part);
}

TEST_P(PlaylistOffersPicturesTest, TheAdvertisedPlaylist) {
    auto screen = show<BuyPlaylistInterstitial>("buyPlaylist", "BuyPlaylistInterstitial");
    wait(500);
    // Before the answer there is just the loading state to draw, hence the lower limit of 1.
    shot("buyPlaylist_waiting", 1);
    controller.advertisedPlaylist(Value::object({{"id", "p7"}, {"name", "Disco Hits"}, {"picUrl", "disco.png"},
                                                 {"albumPics", Value::list({"a", "b", "c", "d", "e"})}}));
    wait(500);
    shot("buyPlaylist_card");
    // Together with the 500 ms above this makes 3500 ms since the answer, past the 3 s after which
    // the close button appears.
    wait(3000);
    shot("buyPlaylist_withClose");
    within(child(screen->content(), "button"), "button");
}

TEST_P(PlaylistOffersPicturesTest, TheTriedPlaylistCards) {
    const std::string reply = Json::stringify(Value::object(
        {{"details", Value::object({{"genreId", "p9"}, {"genreName", "Tried Hits"}, {"dynamicPicUrl", "https://pics.test/p9.png"},
                                    {"albumPics", Value::list({"a", "b", "c", "d"})}})}}));
    for (bool vip : {true, false}) {
        host.currentUserVip = vip;
        auto screen = show<BuyTriedPlaylistInsterstitial>("buyTriedNewPlaylist", "BuyTriedPlaylistInsterstitial");
        controller.answerPlaylistDetails(reply);
        wait(2000);
        // The thumbs card is drawn in the VIP pass alone; the offer card is drawn in both, because
        // its price and button depend on membership.
        if (vip) shot("buyTriedNewPlaylist_thumbs");
        tap(child(screen->contentB(), "likedIt"));
        wait(2000);
        shot(vip ? "buyTriedNewPlaylist_offerVip" : "buyTriedNewPlaylist_offer");
        within(screen->keepButton(), "keepButton");
    }
}

TEST_P(PlaylistOffersPicturesTest, TheExplainers) {
    MusicShopController::resetInstance();
    auto player = std::make_shared<User>();
    player->updateWithObject(Value::object({{"id", "me"}}), false);
    SessionProxy::instance().setUser(player);
    // Three playlists fill the three suggestion slots. One is marked as an artist, since the first
    // suggestion looks for that category.
    for (const char* id : {"s1", "s2", "s3"})
        MusicShopController::processPlaylistData(
            Value::object({{"genreId", id}, {"genreName", std::string("Suggested ") + id},
                           {"dynamicPicUrl", std::string("https://pics.test/") + id},
                           {"categories", Value::list({std::string(id) == "s1" ? "artist" : "pop"})}}));
    const struct {
        const char* id;
        const char* className;
    } explainers[] = {
        {"benefit800Playlists", "Benefit800PlaylistInterstitial"},
        {"benefitDeactivate", "BenefitDeactivatePlaylist"},
        {"benefitTryBeforeYouBuy", "BenefitTryBeforeBuyInterstitial"},
        {"benefitPlaylistSuggestions", "BenefitPlaylistSuggestionInterstitial"},
        {"buyPowerUp", "BuyPowerUpInterstitial"},
        {"freeCoinsFreePlaylist", "FreeCoinsFreePlaylistInterstitial"},
    };
    for (const auto& e : explainers) {
        auto screen = show<BenefitInterstitial>(e.id, e.className);
        ASSERT_TRUE(screen) << e.className;
        wait(2500);
        shot(e.id);
        within(child(screen->content(), "button"), std::string(e.id) + " button");
    }
    MusicShopController::resetInstance();
}

// Runs the four tests once per device, eight runs in total.
INSTANTIATE_TEST_SUITE_P(Devices, PlaylistOffersPicturesTest, ::testing::Values("iphone", "ipad"));

}  // namespace
}  // namespace qx::test
