/*
 * Checks the full-screen VIP offers, which have a "try" and a "no thanks" button instead of cards.
 * The "try" path is the same for all of them and is tested in a loop, while declining differs by
 * screen and gets a test for each. Calls to the flow, shop and finish are collected in calls, and
 * those for the overlay and the home screen in host.calls, so each order can be checked on its
 * own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "shop/MusicShopController.h"
#include "shop/Playlist.h"
#include "shop/vip/VipUpsellFixture.h"
#include "shop/vip/VipVsAllAdsInterstitial.h"
#include "shop/vip/VipVsLimitedPlaylistsInterstitial.h"
#include "shop/vip/VipVsRaceXPInterstitial.h"

namespace qx::test {
namespace {

using Strings = std::vector<std::string>;

class VipOfferInterstitialsTest : public VipUpsellFixture {
protected:
    std::shared_ptr<VipOfferInterstitialBase> openOffer(const std::string& id, const std::string& className) {
        auto screen = open<VipOfferInterstitialBase>(id, className);
        calls.clear();
        // Recording starts after the list is emptied, and a null screen is passed on for the
        // caller to assert.
        if (screen) recordFinish(screen->finish());
        return screen;
    }
    void tapButton(const std::shared_ptr<VipOfferInterstitialBase>& screen, const char* name) {
        // The clip is dropped by the close step, so a tap after that must fail cleanly instead of
        // reaching through null. A fatal check ends only this helper, not the calling test.
        ASSERT_TRUE(screen->content());
        tap(screen->content()->getChildByName(name));
    }
};

struct VipOffer {
    const char* id;
    const char* className;
};
// The id also appears in the tracking strings and in the argument of the shop call, so it has to
// match what the screen reports.
const VipOffer VIP_OFFERS[] = {{"vipVsRaceXP", "VipVsRaceXPInterstitial"},
                        {"vipVsAllAds", "VipVsAllAdsInterstitial"},
                        {"vipVsLimitedPlaylists", "VipVsLimitedPlaylistsInterstitial"}};

// Unlike the cards of the choice screens, this button acts at once: the flow is told, the shop
// opens and finish settles within the tap, with no wait in between.
TEST_F(VipOfferInterstitialsTest, TryClosesTracksOpensTheVipTabAndCompletes) {
    EXPECT_TRUE(typeid(VipVsRaceXPInterstitial) != typeid(VipVsAllAdsInterstitial));
    EXPECT_TRUE(typeid(VipVsLimitedPlaylistsInterstitial) != typeid(VipVsAllAdsInterstitial));
    for (const VipOffer& o : VIP_OFFERS) {
        SCOPED_TRACE(o.id);
        auto screen = openOffer(o.id, o.className);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->content()->currentFrame() > 1, true) << "the intro plays from replay";
        EXPECT_EQ(textOf(screen->content(), "tryVIP.textfield"), text("TRY_ONE_MONTH_FREE_VIP"));
        EXPECT_EQ(textOf(screen->content(), "noThanks"), text("NO_THANKS"));
        EXPECT_FALSE(screen->getChildByName("closeButton"));
        tapButton(screen, "tryVIP");
        // Comparing the whole list fixes the order, with the flow first, then the shop, and finish
        // last.
        EXPECT_EQ(calls, (Strings{"flowGoesOn", std::string("ShopController.openVipShop:") + o.id, "finish:success"}));
        EXPECT_EQ(promoActions().back(), std::string(o.id) + "/VIP/" + o.id);
        EXPECT_FALSE(screen->content()) << "the close step drops the clip";
        EXPECT_EQ(manager->getCurrentScreen(), screen) << "the close step does not navigate";
    }
}

// The offer must be answered with one of its buttons. Back leaves the flow, finish, the screen and
// its clip untouched.
TEST_F(VipOfferInterstitialsTest, TheBackKeyDoesNothing) {
    for (const VipOffer& o : VIP_OFFERS) {
        SCOPED_TRACE(o.id);
        auto screen = openOffer(o.id, o.className);
        pressBackKey();
        runFrames(30);
        EXPECT_EQ(calls, Strings{});
        EXPECT_EQ(manager->getCurrentScreen(), screen);
        EXPECT_TRUE(screen->content());
    }
}

TEST_F(VipOfferInterstitialsTest, RaceXpNoThanksLetsTheGameFlowGoOn) {
    auto screen = openOffer("vipVsRaceXP", "VipVsRaceXPInterstitial");
    EXPECT_EQ(textOf(screen->content(), "title"), text("VIP_VS_RACE_XP_TITLE"));
    tapButton(screen, "noThanks");
    EXPECT_EQ(calls, (Strings{"flowGoesOn", "finish:failure"}));
    EXPECT_EQ(promoActions(), (Strings{"vipVsRaceXP/decline/vipVsRaceXP"}));
}

// Declining here removes the flow's listeners, because the player ends up at home instead of going
// on with the game. Finish settles at the tap and does not wait for the ad.
TEST_F(VipOfferInterstitialsTest, AllAdsNoThanksStopsTheFlowShowsTheAdThenGoesHome) {
    ads().interstitialReady = true;
    auto screen = openOffer("vipVsAllAds", "VipVsAllAdsInterstitial");
    tapButton(screen, "noThanks");
    EXPECT_EQ(quizController.userHasClosedInterstitial.numListeners(), 0u);
    EXPECT_EQ(calls, Strings{"finish:failure"}) << "at once, and the flow is not told";
    EXPECT_EQ(ads().interstitialShows, 1);
    EXPECT_EQ(host.calls, Strings{});
    // Even an ad that fails to show leads home, so the player is not left on a screen whose choice
    // is already made.
    ads().interstitialShow->fail();
    EXPECT_EQ(host.calls, Strings{"mainScreen"});
    EXPECT_EQ(promoActions(), (Strings{"vipVsAllAds/decline/vipVsAllAds"}));
}

// A loaded ad is shown, whereas a failed load and a time-out both take the overlay down and go
// home.
TEST_F(VipOfferInterstitialsTest, AllAdsWaitsForALoadAtMostTenSeconds) {
    struct Case {
        const char* end;  // "loaded", "failed" or "never"
        Strings host;
    };
    const Case cases[] = {{"loaded", {"loadingScreen", "removeLoadingScreen"}},
                          {"failed", {"loadingScreen", "removeLoadingScreen", "mainScreen"}},
                          {"never", {"loadingScreen", "removeLoadingScreen", "mainScreen"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        host.calls.clear();
        ads().interstitialShows = 0;
        // The load counter is not reset between rounds, so it is compared with its value before
        // the tap.
        const int loads = ads().interstitialLoads;
        auto screen = openOffer("vipVsAllAds", "VipVsAllAdsInterstitial");
        tapButton(screen, "noThanks");
        EXPECT_EQ(ads().interstitialLoads, loads + 1);
        EXPECT_EQ(host.calls, Strings{"loadingScreen"});
        const std::string end = c.end;
        if (end == "never") {
            // Stops 20 ms short of the limit, where only the overlay may have been recorded. The
            // next 30 ms pass the limit by 10 ms.
            wait(VipVsAllAdsInterstitial::AD_LOAD_WAIT_MS - 20);
            EXPECT_EQ(host.calls, Strings{"loadingScreen"});
            wait(30);
        } else {
            wait(3000);
            ads().onInterstitialLoadResult().dispatch(end == "loaded");
        }
        EXPECT_EQ(host.calls, c.host);
        if (end == "loaded") {
            EXPECT_EQ(ads().interstitialShows, 1);
            ads().interstitialShow->complete();
            EXPECT_EQ(host.calls.back(), "mainScreen");
        }
        // Nothing of the wait is left: no late result, no second time-out.
        const auto hostCalls = host.calls;
        ads().onInterstitialLoadResult().dispatch(true);
        // Waiting the full limit once more would bring out a timer that was not stopped when the
        // load result came in.
        wait(VipVsAllAdsInterstitial::AD_LOAD_WAIT_MS);
        EXPECT_EQ(host.calls, hostCalls);
        EXPECT_EQ(calls, Strings{"finish:failure"});
        manager->showScreen("OpenerScreen", {}, true);
        runFrames(30);
    }
}

// Goes through the ScreenManager entry instead of openOffer, because declining steps back in the
// history and needs the opener kept there.
TEST_F(VipOfferInterstitialsTest, LimitedPlaylistsCountsVisiblePlaylistsAndDeclinesIntoThePlaylistShop) {
    for (const char* id : {"a", "b", "c"}) MusicShopController::processPlaylistData(Value::object({{"genreId", id}, {"genreName", id}}));
    // Three playlists exist and "b" is hidden, so the title is expected to count 2.
    Vono::store().getModel<Playlist>("b")->changeProperty("_hidden", Value(true));
    const auto opener = manager->getCurrentScreen();
    const FuturePtr finish = manager->showVipVsLimitedPlaylistsInterstitial(record("vipVsLimitedPlaylists", "VipVsLimitedPlaylistsInterstitial"));
    runFrames(30);
    auto screen = std::dynamic_pointer_cast<VipOfferInterstitialBase>(manager->getCurrentScreen());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->finish(), finish);
    EXPECT_EQ(textOf(screen->content(), "title"), text("VIP_VS_LIMITED_PLAYLISTS_TITLE", Value::object({{"num", 2}})));
    calls.clear();
    tapButton(screen, "noThanks");
    runFrames(30);
    EXPECT_EQ(manager->getCurrentScreen(), opener) << "back to the screen under it";
    // No finish entry is expected here, since recordFinish was not called for this screen. The
    // future is checked through outcome instead.
    EXPECT_EQ(calls, (Strings{"flowGoesOn", "ShopController.openPlaylistShop:pick a playlist"}));
    EXPECT_EQ(outcome(finish), "failure");
    EXPECT_EQ(promoActions(), (Strings{"vipVsLimitedPlaylists/decline/vipVsLimitedPlaylists"}));
}

}  // namespace
}  // namespace qx::test
