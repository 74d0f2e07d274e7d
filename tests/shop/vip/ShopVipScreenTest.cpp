#include <gtest/gtest.h>

#include "core/native/OrientationChangeListener.h"
#include "core/util/TimeUtil.h"
#include "platform/DeviceProfile.h"
#include "platform/display/MouseEvent.h"
#include "quiz/SoundBundler.h"
#include "server/SessionController.h"
#include "shop/vip/VipFixture.h"
#include "shop/vip/VipHeaderNonSubscriber.h"
#include "shop/vip/VipList.h"
#include "support/FakeSpecialEventScreenController.h"
#include "ui/CashAmountUIManager.h"
#include "ui/UIUtils.h"

namespace qx::test {

namespace {

// Raw records as the server would send them. This one has neither an end date nor a subscription,
// which gives the form with the illustration and the offer.
constexpr const char* NOT_VIP = R"({"isActive":false,"canUseTrial":true})";
// Active with an end date but no subscription object: the header then counts down to the end
// instead of naming a renewal day.
constexpr const char* VIP_NO_SUBSCRIPTION = R"({"isActive":true,"canUseTrial":false,"endDate":4102444800})";

// Splices state and extra into the record unescaped. The extra text lands inside the subscription
// object, so it must be empty or begin with a comma; the closing "}}" ends the subscription and
// then the record. Passing "" gives a subscription with no nextBillDate.
std::string subscriber(const char* state, const char* extra = R"(,"nextBillDate":1798761600)") {
    return std::string(R"({"isActive":true,"canUseTrial":false,"endDate":4102444800,"subscription":{"state":")") + state +
           R"(","storeUrl":"https://apps.apple.com/account/subscriptions")" + extra + "}}";
}

class ShopVipScreenTest : public VipFixture {
protected:
    ShopVipScreenTest() {
        standIns.screen("HomeScreen", {standIns.marker("PvpListScreen")});
        standIns.screen("OpenerScreen");
        scriptVipItems();
    }
    // Shows the screen the opener stands for, lets its transition finish, then opens the VIP tab
    // over it. Any name other than "home" or "coins" gives the neutral OpenerScreen. The caller
    // must sign in beforehand and must check the result, which is null when the VIP tab did not
    // become the current screen.
    std::shared_ptr<ShopVipScreen> openFrom(const char* opener, bool disableTabs = false) {
        if (std::string(opener) == "home") manager->showPlayScreen();
        else if (std::string(opener) == "coins") openCoins(listOf({coinPack(500, 0.99)}));
        else manager->showScreen("OpenerScreen");
        loop().advance(2000);
        controller->openVipShop(opener, false, disableTabs);
        loop().advance(2000);
        return current<ShopVipScreen>();
    }
    // Describes the layout as one string so that a case can compare it whole. Each part adds its
    // name and a trailing space, and the order note appears only when both sections exist: a
    // subscriber with benefits alone yields "benefits ", space included.
    static std::string form(const ShopVipScreen& tab) {
        const auto& list = tab.list();
        if (!list) return "<no list>";
        std::string out;
        if (list->illustration()) out += "illustration ";
        if (list->purchaseSection()) out += "purchase ";
        if (list->benefits()) out += "benefits ";
        // The order is read from the y positions, not from the order of the children, so it
        // reflects what the player sees from top to bottom.
        if (list->purchaseSection() && list->benefits())
            out += list->purchaseSection()->y() < list->benefits()->y() ? "(purchase first)" : "(benefits first)";
        return out;
    }
    static std::string fieldText(const DisplayObjectPtr& root, const char* path) { return textAt(root, path); }
};

// The three forms by the player's VIP record at construction.
TEST_F(ShopVipScreenTest, TheFormFollowsTheVipRecordAtConstruction) {
    struct Case {
        std::string vip;
        const char* form;
        double headerOffset;
        const char* timer;  // the header's timer line, or "" for none
    };
    // Both the pending and the finished cancellation share the form of a VIP without a
    // subscription: time is still left, so the purchase section comes first. Just the "active"
    // state drops the purchase section.
    const Case cases[] = {
        {NOT_VIP, "illustration purchase benefits (benefits first)", 0, ""},
        {VIP_NO_SUBSCRIPTION, "purchase benefits (purchase first)", 320, "VIP_ENDS_IN"},
        {subscriber("pendingCancel"), "purchase benefits (purchase first)", 320, "VIP_ENDS_IN"},
        {subscriber("canceled"), "purchase benefits (purchase first)", 320, "VIP_ENDS_IN"},
        {subscriber("active"), "benefits ", 380, "QUAVIX_VIP_STATUS_RENEW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vip);
        signInWithVip(c.vip);
        auto tab = openFrom("opener");
        ASSERT_TRUE(tab);
        EXPECT_EQ(form(*tab), c.form);
        EXPECT_EQ(tab->headerOffset(), c.headerOffset);
        // The timer key doubles as the selector of the header checks. "VIP_ENDS_IN" tests the
        // header's class and height and not its text, which depends on the time left.
        if (std::string(c.timer) == "VIP_ENDS_IN") {
            EXPECT_TRUE(std::dynamic_pointer_cast<VipHeaderNonSubscriber>(tab->header()));
            EXPECT_EQ(tab->getHeaderHeight(), 100);
        } else if (std::string(c.timer) == "QUAVIX_VIP_STATUS_RENEW") {
            // 1798761600 is 1 Jan 2027 00:00 UTC: no zero padding.
            EXPECT_EQ(fieldText(tab->header(), "timerText"),
                      english("QUAVIX_VIP_STATUS_RENEW", Value::object({{"dd", "1"}, {"mm", "1"}, {"yyyy", "2027"}})));
            EXPECT_EQ(fieldText(tab->header(), "cancelButton.textfield"), english("MANAGE_SUBSCRIPTION"));
        } else {
            EXPECT_EQ(fieldText(tab->header(), "headerText"), english("BECOME_A_VIP_HEADER"));
        }
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(fieldText(tab->list()->benefits(), ("descriptionTextfield" + std::to_string(i)).c_str()),
                      english(VipList::BENEFIT_KEYS[i]));
        // Leaves the tab before the next record is signed in, so that the following case builds a
        // new tab rather than meeting this one.
        manager->showPlayScreen();
        loop().advance(2000);
    }
}

// The header of a player who is not VIP: its coin counter shows the balance and follows it, as
// the coin tab's does, and takes the player to the coin tab.
TEST_F(ShopVipScreenTest, TheHeadersCoinCounterFollowsTheBalanceLikeTheCoinTabs) {
    signInWithVip(NOT_VIP);
    CashAmountUIManager::setCashAmount(598);
    auto tab = openFrom("opener");
    ASSERT_TRUE(tab && tab->header());
    EXPECT_EQ(tab->header()->currentLabel(), "editSave");
    // Captures tab by reference: after tab is reassigned further down, the same lambda reads the
    // header of the newly opened screen.
    const auto counter = [&] { return fieldText(tab->header(), "coins.cashValue"); };
    EXPECT_EQ(counter(), UIUtils::getFormattedNumber(598));
    // No time is advanced between the change and the check, so the counter has to follow the
    // balance at once.
    CashAmountUIManager::setCashAmount(1598);
    EXPECT_EQ(counter(), UIUtils::getFormattedNumber(1598));
    openCoins(listOf({coinPack(500, 0.99)}));
    loop().advance(1000);
    auto coins = current<BaseShopScreen>();
    ASSERT_TRUE(coins && coins->getTabName() == BaseShopScreen::COINS_TAB);
    EXPECT_EQ(fieldText(coins->header(), "coins.cashValue"), UIUtils::getFormattedNumber(1598));

    // The VIP tab again: its counter is a button to the coin tab.
    controller->openVipShop("opener");
    loop().advance(2000);
    tab = current<ShopVipScreen>();
    ASSERT_TRUE(tab);
    EXPECT_EQ(counter(), UIUtils::getFormattedNumber(1598));
    // The event goes straight to the "coins" child, so this checks the listener on the counter
    // itself.
    tab->header()->getChildByName("coins")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    loop().advance(1000);
    auto back = current<BaseShopScreen>();
    EXPECT_TRUE(back && back->getTabName() == BaseShopScreen::COINS_TAB);
}

TEST_F(ShopVipScreenTest, ASubscriberWithoutARenewalDateGetsNoRenewalLine) {
    signInWithVip(subscriber("active", ""));
    auto tab = openFrom("opener");
    ASSERT_TRUE(tab);
    // The text field still exists in the header and is merely hidden, so both the lookup and the
    // visibility are checked.
    auto timer = std::dynamic_pointer_cast<DisplayObjectContainer>(tab->header())->getDescendant("timerText");
    ASSERT_TRUE(timer);
    EXPECT_FALSE(timer->visible());
}

TEST_F(ShopVipScreenTest, TheRenewalDateIsTheDeviceZonesDayWithoutPadding) {
    // 2027-03-05 23:30 UTC.
    const double moment = 1804289400;
    EXPECT_EQ(Json::stringify(ShopVipScreen::renewalDate(moment)), R"({"dd":"5","mm":"3","yyyy":"2027"})");
    // One hour east of UTC turns 23:30 on the 5th into 00:30 on the 6th, so the day changes while
    // month and year stay.
    loop().setTimezoneOffsetMinutes(60);
    EXPECT_EQ(Json::stringify(ShopVipScreen::renewalDate(moment)), R"({"dd":"6","mm":"3","yyyy":"2027"})");
}

// Only http and https addresses of the server's store page are opened.
TEST_F(ShopVipScreenTest, ManageOpensOnlyWebAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://apps.apple.com/account/subscriptions", true},
        {"http://play.google.com/store/account/subscriptions", true},
        {"HTTPS://apps.apple.com/x", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://x", false},
        {"https:evil", false},
        {"", false},
    };
    for (const auto& [url, opens] : cases) {
        SCOPED_TRACE(url);
        // Emptied for each address, so the size afterwards counts this call alone: one action when
        // opened, none when refused.
        fakes.deviceCapabilities->actions.clear();
        EXPECT_EQ(ShopVipScreen::openStoreUrl(url), opens);
        EXPECT_EQ(fakes.deviceCapabilities->actions.size(), opens ? 1u : 0u);
    }
    // The second half goes through the header's button, showing that the address comes from the
    // storeUrl of the player's record.
    signInWithVip(subscriber("active"));
    auto tab = openFrom("opener");
    ASSERT_TRUE(tab);
    fakes.deviceCapabilities->actions.clear();
    tap(std::dynamic_pointer_cast<DisplayObjectContainer>(tab->header())->getDescendant("cancelButton"));
    EXPECT_EQ(fakes.deviceCapabilities->actions,
              std::vector<std::string>{"openURL https://apps.apple.com/account/subscriptions"});
    EXPECT_EQ(soundCount(ISoundManager::SOUND_BUTTON_CLICK), 1u);
}

TEST_F(ShopVipScreenTest, FromHomeItSlidesAndKeepsHomeFromAShopTabItCutsAndKeepsNone) {
    signInWithVip(NOT_VIP);
    ASSERT_TRUE(openFrom("home"));
    EXPECT_EQ(manager->historySize(), 1u);
    // An engaged optional holding an empty string: home is in the history but has no tracking
    // name, which differs from having no previous screen.
    EXPECT_EQ(manager->getPreviousScreenPageTrackingName(), std::optional<std::string>(""));
    manager->showPlayScreen();
    loop().advance(2000);
    manager->emptyPreviousScreens();
    manager->showScreen("OpenerScreen");
    loop().advance(2000);
    // Taken as a baseline after the opener is shown. Opening the coin tab adds the opener, giving
    // before + 1; moving on to the VIP tab must leave that number alone, since one shop tab
    // replaces another.
    const std::size_t before = manager->historySize();
    openCoins(listOf({coinPack(500, 0.99)}));
    loop().advance(2000);
    EXPECT_EQ(manager->historySize(), before + 1);
    // Called directly because the coin tab is already showing; openFrom("coins") would open it
    // once more.
    controller->openVipShop("coins");
    loop().advance(2000);
    ASSERT_TRUE(current<ShopVipScreen>());
    EXPECT_EQ(manager->historySize(), before + 1) << "the coin tab is not kept";
}

TEST_F(ShopVipScreenTest, ADisabledTabBarIsHiddenOnTheFirstAppearanceOnly) {
    signInWithVip(NOT_VIP);
    auto tab = openFrom("opener", true);
    ASSERT_TRUE(tab && tab->tabs());
    EXPECT_FALSE(tab->tabs()->visible());
    const double hiddenViewport = tab->containerViewPortHeight();
    // An orientation change makes the screen lay itself out again without reopening it. The tab
    // bar comes back, and the room it takes makes the container's viewport shorter than the height
    // saved above.
    OrientationChangeListener::orientationChanged().dispatch();
    ASSERT_TRUE(tab->tabs());
    EXPECT_TRUE(tab->tabs()->visible());
    EXPECT_LT(tab->containerViewPortHeight(), hiddenViewport);
}

TEST_F(ShopVipScreenTest, WithoutCachedItemsTheTabIsLaidOutAgainWithTheFetchedPrice) {
    signInWithVip(R"({"isActive":false,"canUseTrial":false})");
    // No fetchVipItems and no advance before the list is read, so first is the list built without
    // the store's price.
    controller->openVipShop("opener");
    auto tab = current<ShopVipScreen>();
    ASSERT_TRUE(tab);
    auto first = tab->list();
    LoopbackHttpServer::processEventsUntil([&] { return tab->list() != first; });
    settle();
    // The wait above ignores its result, so this is the line that fails if the list was never
    // replaced.
    EXPECT_NE(tab->list(), first);
    EXPECT_EQ(textAt(tab->list()->purchaseSection(), "purchaseButton.textfield"), "$4.99 " + english("SUBSCRIPTION_A_MONTH"));
    // The record has canUseTrial false, hence the label without a trial.
    EXPECT_EQ(tab->list()->purchaseSection()->currentLabel(), "noFreeTrialiOS");
}

// Where a purchase made in the tab leads: home, or back after a full refresh when the daily
// bonus opened the tab; a failure leaves the tab.
TEST_F(ShopVipScreenTest, APurchaseLeadsHomeOrBackToTheDailyBonusAndAFailureStays) {
    FakeSpecialEventScreenController events;
    events.ftueState = "FTUEStateHomeScreenShopTip";
    // The name selects both the opener and the outcome. "failure" opens from home like the first
    // case and differs only in the store's answer.
    for (const char* opener : {"home", "daily bonus", "failure"}) {
        SCOPED_TRACE(opener);
        signInWithVip(NOT_VIP);
        fetchVipItems();
        host.calls.clear();
        // The fakes outlive each pass, so their records are cleared to keep one case's calls out
        // of the next.
        events.calls.clear();
        if (std::string(opener) == "daily bonus") {
            manager->showScreen("OpenerScreen");
            // The name is set on this very instance, so finding it again at the end shows that the
            // player returned to the screen that opened the tab.
            std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen())->trackingName = "daily bonus";
            loop().advance(2000);
            controller->openVipShop("daily bonus", true, true);
            loop().advance(2000);
        } else {
            openFrom("home");
        }
        auto tab = current<ShopVipScreen>();
        ASSERT_TRUE(tab);
        loop().advance(600);
        store().purchaseAnswer = std::string(opener) == "failure" ? "fail" : "paid";
        // The credit runs 30 days from the server's time, 86400 seconds each, so the confirmed
        // player counts as VIP whenever the test runs.
        server.respond(CONFIRM, LoopbackHttpServer::Response::ok(vipCredit(static_cast<long long>(TimeUtil::serverTime()) + 86400 * 30)));
        // The refresh is made to fail on purpose: the way back to the daily bonus must not depend
        // on its success.
        server.respond("api/v3/me/refresh", LoopbackHttpServer::Response::withStatus(500, "{}"));
        tap(tab->list()->purchaseSection()->getChildByName("purchaseButton"));
        // A paid purchase first shows the congratulation popup, and navigation follows from its
        // button. A failed one has no popup to wait for.
        if (std::string(opener) != "failure") {
            LoopbackHttpServer::processEventsUntil([&] { return popup<YouAreVipPopUp>() != nullptr; });
            ASSERT_TRUE(popup<YouAreVipPopUp>());
            tap(popup<YouAreVipPopUp>()->clip()->getChildByName("button"));
            loop().advance(1000);
            settle();
        } else {
            settle();
        }
        const bool home = std::count(host.calls.begin(), host.calls.end(), "mainScreen") > 0;
        if (std::string(opener) == "home") {
            EXPECT_TRUE(home);
            EXPECT_EQ(events.calls, std::vector<std::string>{"SpecialEventScreenController.completeShopTip"});
        } else if (std::string(opener) == "daily bonus") {
            // Waits for the second removal of the loading overlay, since one removal alone does
            // not mean the way back has finished.
            LoopbackHttpServer::processEventsUntil([&] { return std::count(host.calls.begin(), host.calls.end(), "removeLoadingScreen") >= 2; });
            settle();
            loop().advance(2000);
            EXPECT_FALSE(home);
            auto back = std::dynamic_pointer_cast<RecordingScreen>(manager->getCurrentScreen());
            ASSERT_TRUE(back);
            EXPECT_EQ(back->trackingName, "daily bonus");
        } else {
            EXPECT_FALSE(home);
            // Compares the screen objects, so a newly built VIP tab would not pass for the one the
            // player was on.
            EXPECT_EQ(current<ShopVipScreen>(), tab);
            EXPECT_TRUE(events.calls.empty());
        }
        // Ends the session and returns to home so that the next pass signs in and opens the tab
        // from a known state.
        ProfileService::instance().onLogOut();
        manager->showPlayScreen();
        loop().advance(2000);
    }
}

}  // namespace
}  // namespace qx::test
