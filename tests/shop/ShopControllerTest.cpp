#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/native/DeviceUtil.h"
#include "core/sdk/Store.h"
#include "platform/DeviceProfile.h"
#include "server/ProfileDetails.h"
#include "shop/OffersProxy.h"
#include "shop/ShopController.h"
#include "shop/ShopFixture.h"
#include "shop/ShopService.h"
#include "support/FakeProfileController.h"

namespace qx::test {
namespace {

using Response = LoopbackHttpServer::Response;
using Texts = std::vector<std::string>;

// The VIP offer list of the server: a week, a year, the discounted week, both monthly offers.
const char* const VIP_REPLY = R"({"shopItem":{
    "vono.vip.1year":{"type":"vipOffer","storeId":"year","quantity":365,"price":39.99},
    "vono.vip.1week":{"type":"vipOffer","storeId":"week","quantity":7,"price":1.99},
    "vono.vip.1week_discounted":{"type":"vipOffer","storeId":"week.discount","quantity":7,"price":0.99},
    "vono.vip.1month_trial":{"type":"vipOffer","storeId":"invalid.quavix.ios.vip.monthly.trial","quantity":30},
    "vono.vip.1month":{"type":"vipOffer","storeId":"invalid.quavix.app.vip.monthly","quantity":30}}})";

class ShopControllerTest : public ShopFixture {
protected:
    std::shared_ptr<RecordingScreen> current() const {
        // Gives null if no screen is shown or it is not a recording one; currentName() turns that
        // into "none", so a failed comparison stays readable.
        return std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen());
    }
    std::string currentName() const { return current() ? current()->className : std::string("none"); }
    // Runs the future's loop until it ends.
    static bool untilDone(const FuturePtr& future) {
        // False means that the wait ran out with the future still open, which is why callers
        // assert it before reading the result.
        return LoopbackHttpServer::processEventsUntil([&] { return future->isComplete(); });
    }
    static VonoSubscriptionItemPtr item(const std::string& storeId) {
        auto made = std::make_shared<VonoSubscriptionItem>("vip");
        // Only the store id is set, as that is what the monthly offer check is tested on.
        made->changeProperty("_storeID", Value(storeId));
        return made;
    }
};

TEST_F(ShopControllerTest, TheShopOpenersShowTheirTabAndRefreshTheListsExceptTheVipShop) {
    struct Case {
        std::function<void(ShopController&)> open;
        const char* screen;
        std::string arguments;
        bool refreshes;
    };
    // The arguments are those the screen receives, not those of the opener: the playlist shop adds
    // a false, and the VIP shop passes on two of its three values.
    const Case cases[] = {
        {[](ShopController& c) { c.openCashShop("home"); }, "ShopCoinsScreen", "home", true},
        {[](ShopController& c) { c.openPowerupShop("shop coin"); }, "ShopPowerupsScreen", "shop coin", true},
        {[](ShopController& c) { c.openTicketShop("PartyHeader"); }, "ShopTicketsScreen", "PartyHeader", true},
        {[](ShopController& c) { c.openPlaylistShop("home"); }, "ShopPlaylistScreen", "home,false", true},
        {[](ShopController& c) { c.openVipShop("interstitial", true, true); }, "ShopVipScreen", "interstitial,true", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // Minus infinity makes the lists outdated at any clock time. A refresh writes the current
        // time over it, so a finite value afterwards proves that one was started, and the VIP shop
        // has to leave it infinite.
        OffersProxy::instance().setLastRefreshTime(-INFINITY);
        c.open(*controller);
        loop().advance(1000);
        ASSERT_EQ(currentName(), c.screen);
        EXPECT_EQ(describeValues(current()->arguments), c.arguments);
        EXPECT_EQ(std::isfinite(OffersProxy::instance().getLastRefreshTime()), c.refreshes);
    }
}

TEST_F(ShopControllerTest, OnlyThePlaylistChoiceOpensThePlaylistShopOfferingToPlayThePlaylistBought) {
    controller->openPlaylistShop("pick a playlist");
    EXPECT_TRUE(controller->proposeToPlayWithTheBoughtPlaylist());
    // The answer is set anew by each opening, so coming from "home" takes back what the playlist
    // choice had set.
    controller->openPlaylistShop("home");
    EXPECT_FALSE(controller->proposeToPlayWithTheBoughtPlaylist());
    // Without the game object no VIP upsell applies: the flag is not touched.
    EXPECT_FALSE(session->getUser()->hasFlag(ShopController::NUM_TIMES_CLICKED_GET_MORE_PLAYLISTS));
}

TEST_F(ShopControllerTest, TheOwnedPlaylistsShowUnderTheLoadingScreenOnceTheOwnDetailsAreThere) {
    FakeProfileController profiles;
    controller->openOwnedPlaylistScreen(true, false);
    // The fetch stays open until the test completes its future, which makes the state in between
    // visible: the loading screen is up and no removal has been recorded.
    ASSERT_EQ(profiles.fetches.size(), 1u);
    EXPECT_EQ(profiles.fetches[0].playerId, "42");
    EXPECT_EQ(host.calls, Texts{"loadingScreen"});
    auto details = std::make_shared<ProfileDetails>(Value::object({{"id", "42"}}));
    profiles.fetches[0].future->complete(Value(details));
    loop().advance(1000);
    EXPECT_EQ(host.calls, (Texts{"loadingScreen", "removeLoadingScreen"}));
    ASSERT_EQ(currentName(), "OwnedPlaylistViewScreen");
    EXPECT_EQ(describeValues(current()->arguments), "42");
    ASSERT_EQ(current()->calls.size(), 1u);
    // The two flags given to the opener reach the screen unchanged and in the same order.
    EXPECT_EQ(current()->calls[0], "setProfileDetails([object ProfileDetails],true,false)");

    // A failed fetch only takes the loading screen away.
    manager->setCurrentScreen(ScreenStandIns::make("ShopCoinsScreen"), false, 0);
    controller->openOwnedPlaylistScreen(false, true);
    profiles.fetches[1].future->fail(Value("SERVER_ERROR"));
    loop().advance(1000);
    EXPECT_EQ(host.calls.back(), "removeLoadingScreen");
    // The coin shop was made current beforehand, so an owned-playlist screen opened in spite of
    // the failure would show up here.
    EXPECT_EQ(currentName(), "ShopCoinsScreen");
}

TEST_F(ShopControllerTest, TheShopListsTheVipOffersShortestFirstWithoutTheDiscountedWeek) {
    // Nothing has been fetched yet, and the controller does not start a fetch by itself: it gives
    // an empty list.
    EXPECT_TRUE(controller->getShopVipItems().empty());
    server.respond(VIP, Response::ok(VIP_REPLY));
    FuturePtr fetched = Vono::shopService()->getPurchasableVipItems();
    ASSERT_TRUE(untilDone(fetched));
    ASSERT_TRUE(fetched->isSuccess());
    Texts ids;
    double last = 0;
    for (const auto& offer : controller->getShopVipItems()) {
        ids.push_back(offer->id());
        // The quantities have to rise or stay equal: 7, 30, 30, 365.
        EXPECT_LE(last, offer->quantity());
        last = offer->quantity();
    }
    // The two monthly offers tie at 30 and may come in either order. Sorting just these two ids
    // makes the comparison below independent of that.
    std::sort(ids.begin() + 1, ids.begin() + 3);
    EXPECT_EQ(ids, (Texts{"vono.vip.1week", "vono.vip.1month", "vono.vip.1month_trial", "vono.vip.1year"}));
}

TEST_F(ShopControllerTest, TheMonthlyOfferComesFromTheStoredOffersElseFromANewFetch) {
    server.respond(VIP, Response::ok(VIP_REPLY));
    FuturePtr first = controller->fetchMonthlySubscriptionVipItem(true);
    ASSERT_TRUE(untilDone(first));
    ASSERT_TRUE(first->isSuccess());
    ASSERT_TRUE(first->result()->getRight().as<VonoSubscriptionItem>());
    // The flag true asks for the monthly offer with a trial, false for the one without.
    EXPECT_EQ(first->result()->getRight().as<VonoSubscriptionItem>()->id(), "vono.vip.1month_trial");
    EXPECT_EQ(server.requestsTo(VIP).size(), 1u);

    // Stored now: at once, without a request.
    FuturePtr second = controller->fetchMonthlySubscriptionVipItem(false);
    // No events are processed after the call, so a completed future means that the answer came
    // from the stored offers. The reply of the first fetch held both monthly offers.
    ASSERT_TRUE(second->isComplete());
    EXPECT_EQ(second->result()->getRight().as<VonoSubscriptionItem>()->id(), "vono.vip.1month");
    EXPECT_EQ(server.requestsTo(VIP).size(), 1u);
}

TEST_F(ShopControllerTest, TheMonthlyOfferFetchFailsWithTheRequestAndGivesNullWhenNoneMatches) {
    // An error in the body fails the future, even though the HTTP reply itself is fine.
    server.respond(VIP, Response::ok(R"({"error":"NO_VIP"})"));
    FuturePtr failed = controller->fetchMonthlySubscriptionVipItem(true);
    ASSERT_TRUE(untilDone(failed));
    EXPECT_TRUE(failed->isFailure());

    // Here the offers come as an array with the id inside, where the long reply above uses an
    // object keyed by id; both forms are read. The weekly store id matches no monthly offer, so
    // the result is a success holding null and callers have to check for it.
    server.respond(VIP, Response::ok(R"({"shopItem":[{"id":"w","type":"vipOffer","storeId":"week"}]})"));
    FuturePtr none = controller->fetchMonthlySubscriptionVipItem(true);
    ASSERT_TRUE(untilDone(none));
    ASSERT_TRUE(none->isSuccess());
    EXPECT_TRUE(none->result()->getRight().isNull());
}

TEST_F(ShopControllerTest, AMonthlyOfferIsKnownByItsStoreIdOnAnyPlatformAndByItsAddressPathInABrowser) {
    struct Case {
        std::string storeId;
        bool web;
        bool withTrial;
        bool valid;
    };
    const std::string facebookTrial(ShopController::VIP_MONTHLY_SUBSCRIPTION_WITH_TRIAL_ID_FACEBOOK);
    // The id has to fit the trial flag: the iOS trial id is refused when no trial is asked for. In
    // a browser the store id may be an address whose path is compared, without host or query, so
    // "?ref=shop" does no harm but a path beginning with "/other" fails. Outside a browser the
    // whole text is compared and the same address does not match.
    const Case cases[] = {
        {std::string(ShopController::VIP_MONTHLY_SUBSCRIPTION_WITH_TRIAL_ID_IOS), false, true, true},
        {std::string(ShopController::VIP_MONTHLY_SUBSCRIPTION_WITH_TRIAL_ID_ANDROID), false, true, true},
        {std::string(ShopController::VIP_MONTHLY_SUBSCRIPTION_WITH_TRIAL_ID_IOS), false, false, false},
        {std::string(ShopController::VIP_MONTHLY_SUBSCRIPTION_WITHOUT_TRIAL_ID_ANDROID), false, false, true},
        {"https://pay.example" + facebookTrial + "?ref=shop", true, true, true},
        {"https://pay.example" + facebookTrial + "?ref=shop", false, true, false},
        {facebookTrial, true, true, true},
        {"https://pay.example/other" + facebookTrial, true, true, false},
        {"week", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeId + (c.web ? " web" : ""));
        DeviceUtil::setWeb(c.web);
        EXPECT_EQ(ShopController::isValidVipItem(c.withTrial, *item(c.storeId)), c.valid);
    }
    // The flag is static and would carry over into later tests.
    DeviceUtil::setWeb(false);
}

TEST_F(ShopControllerTest, RegionsAreOrderedByTheirCountryNames) {
    // By their codes "en-US" would come first; by name, France stands before United States.
    EXPECT_EQ(ShopController::sortWithCountryNames("fr-FR", "en-US"), -1);
    EXPECT_EQ(ShopController::sortWithCountryNames("en-US", "fr-FR"), 1);
    EXPECT_EQ(ShopController::sortWithCountryNames("en-US", "en-US"), 0);
    // A code without a country name compares as itself: "xx-XX" after "United States".
    EXPECT_EQ(ShopController::sortWithCountryNames("xx-XX", "en-US"), 1);
    EXPECT_EQ(ShopController::sortWithCountryNames("en-US", "xx-XX"), -1);
    EXPECT_EQ(ShopController::sortWithCountryNames("xx-XX", "xx-XX"), 0);
    std::vector<std::string> regions = {"en-US", "de-DE", "pt-BR", "fr-FR"};
    // The comparison returns -1, 0 or 1, while std::sort wants a strict "less than", hence the
    // test for below 0. Passing the number itself would count 1 as true as well.
    std::sort(regions.begin(), regions.end(),
              [](const std::string& a, const std::string& b) { return ShopController::sortWithCountryNames(a, b) < 0; });
    // de-DE stands before fr-FR, which fits Deutschland before France; by the English name Germany
    // it would come after.
    EXPECT_EQ(regions, (Texts{"pt-BR", "de-DE", "fr-FR", "en-US"}));
}

}  // namespace
}  // namespace qx::test
