/*
 * Buys a month's subscription in the VIP tab through a fake store bridge and checks the outcome in
 * the store's records, the profile and the screen. The fixture hands the fake to the base class on
 * construction, signs in with a fixed account and opens the tab. The test opens that tab twice,
 * before and after the purchase, so the buyer's and the subscriber's forms are both checked in one
 * run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/value/Json.h"
#include "e2e/LocalServerFixture.h"
#include "server/IShopController.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "shop/vip/ShopVipScreen.h"
#include "shop/vip/VipList.h"
#include "shop/vip/YouAreVipPopUp.h"
#include "support/FakeInAppPurchaseBridge.h"
#include "ui/navigation/ScreenManager.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {
namespace {

constexpr const char* VIP_PURCHASE_FLOW_EMAIL = "vera@example.com";
constexpr const char* VIP_PURCHASE_FLOW_PASSWORD = "crown-tune";

// A month of VIP bought in the VIP tab with the store fake, against the local server.
class VipPurchaseFlowTest : public LocalServerFixture {
protected:
    // The initializer of store has already run when this body does, so the base gets a live fake
    // and the test later reads the purchases from the same object.
    VipPurchaseFlowTest() { inAppPurchase = store; }

    void signIn() {
        createAccount(VIP_PURCHASE_FLOW_EMAIL, VIP_PURCHASE_FLOW_PASSWORD);
        ASSERT_TRUE(startApp());
        ASSERT_NO_FATAL_FAILURE(signInByEmail(VIP_PURCHASE_FLOW_EMAIL, VIP_PURCHASE_FLOW_PASSWORD));
    }
    // A timeout is not reported here: the screen is looked up again after the wait and is null if
    // another one is showing, so callers assert the result. A subscriber's list has no purchase
    // section, so that wait can run to its limit and the tab is still returned.
    std::shared_ptr<ShopVipScreen> openTab() {
        IShopController::installed()->openVipShop("home");
        std::shared_ptr<ShopVipScreen> tab;
        until([&] {
            tab = current<ShopVipScreen>();
            return tab && tab->list() && tab->list()->purchaseSection() &&
                   textOf(tab->list()->purchaseSection(), "renewText") != "";
        }, 10000);
        run(1000);
        return current<ShopVipScreen>();
    }

    std::shared_ptr<FakeInAppPurchaseBridge> store = std::make_shared<FakeInAppPurchaseBridge>();
};

TEST_F(VipPurchaseFlowTest, AMonthBoughtInTheTabShowsTheYouAreVipPopUpAndTheSubscriberForm) {
    signIn();
    ASSERT_TRUE(until([] { return ProfileService::me() != nullptr; }));
    auto tab = openTab();
    ASSERT_TRUE(tab);
    // The account must start without VIP, since the purchase button clicked next belongs to a
    // section that subscribers do not have.
    ASSERT_FALSE(tab->isVip());
    click(tab->list()->purchaseSection()->getChildByName("purchaseButton"));
    std::shared_ptr<YouAreVipPopUp> popup;
    ASSERT_TRUE(until([&] {
        popup = std::dynamic_pointer_cast<YouAreVipPopUp>(currentScreenManager()->currentPopUp());
        return popup != nullptr;
    }));
    ASSERT_EQ(store->purchases.size(), 1u);
    EXPECT_EQ(store->purchaseKinds, std::vector<InAppProductKind>{InAppProductKind::Subscription});
    EXPECT_EQ(store->finished, std::vector<std::string>{"t1"}) << "credited, then finished";
    run(1000);
    click(popup->clip()->getChildByName("button"));
    run(2000);

    const MyProfileSummaryPtr me = ProfileService::me();
    ASSERT_TRUE(me && me->vip());
    EXPECT_TRUE(me->vipActive());
    ASSERT_TRUE(me->vip()->subscription());
    ASSERT_TRUE(me->vip()->subscription()->nextBillDate());

    auto again = openTab();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isVip());
    EXPECT_EQ(again->headerOffset(), ShopVipScreen::SUBSCRIBER_HEADER_HEIGHT);
    // The expected text is built from the profile's own bill date, divided by 1000 for
    // renewalDate, so the header is held against the profile and not against a fixed date.
    const Value date = ShopVipScreen::renewalDate(*me->vip()->subscription()->nextBillDate() / 1000);
    EXPECT_EQ(textOf(again->header(), "timerText"),
              TranslationManager::instance().getText("QUAVIX_VIP_STATUS_RENEW", date));
    EXPECT_FALSE(again->list()->purchaseSection()) << "a subscriber sees the benefits only";
}

}  // namespace
}  // namespace qx::test
