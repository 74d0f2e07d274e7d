/*
 * Buys the monthly VIP item against a scripted store and a loopback server, and follows the
 * purchase from the store's answer through the server's confirmation to the player's profile. Some
 * tests call the shop controller directly to see crediting and retries. Others go through
 * VipPurchaseUtil, which adds the sound, the signal and the popup. The confirmation's response has
 * to be scripted before the purchase starts, and the last test covers the texts of the purchase
 * button.
 */
#include <gtest/gtest.h>

#include "core/util/TimeUtil.h"
#include "platform/DeviceProfile.h"
#include "quiz/SoundBundler.h"
#include "shop/vip/VipFixture.h"

namespace qx::test {

namespace {

// Keeps a text record of each purchase signal, so a test can compare the whole list, including
// that it stayed empty.
class VipPurchaseTest : public VipFixture {
protected:
    VipPurchaseTest() {
        scriptVipItems();
        // Each signal becomes one line, such as "trial vono.vip.1month_trial 30 4.99". The
        // quantity loses its fraction, and the price is cut to four characters, so 4.99 printed as
        // "4.990000" becomes "4.99".
        listener = VipPurchaseUtil::vipPurchased().add([this](bool trial, std::string id, double quantity, double price) {
            announced.push_back(std::string(trial ? "trial " : "paid ") + id + " " + std::to_string(static_cast<int>(quantity)) +
                                " " + std::to_string(price).substr(0, 4));
        });
    }
    // In whole seconds, 2,592,000 after the current server time. A test that compares the end date
    // keeps the result in a variable instead of calling this twice.
    long long monthFromNow() const { return static_cast<long long>(TimeUtil::serverTime()) + 30 * 86400; }

    std::vector<std::string> announced;
    // Declared after the list its callback writes to, so it is destroyed first and disconnects
    // while the list still exists.
    ScopedConnection listener;
};

// One purchase must leave one trace everywhere: one store purchase of the subscription kind, one
// finished transaction, one profile update and one removal of the loading screen.
TEST_F(VipPurchaseTest, ASubscriptionIsBoughtAsOneCreditedOnceAndTheOwnProfileHoldsTheNewVip) {
    signInWithVip(R"({"isActive":false,"canUseTrial":true})");
    fetchVipItems();
    int announcedMe = 0;
    ScopedConnection me = ProfileService::updatedMe().add([&](const MyProfileSummaryPtr&) { ++announcedMe; });
    const long long end = monthFromNow();
    server.respond(CONFIRM, LoopbackHttpServer::Response::ok(vipCredit(end)));
    FuturePtr bought = controller->fetchMonthlySubscriptionVipItem(true)->chain(
        [this](const Value& item) { return controller->makeVipPurchase(item, "shop VIP screen", "home"); });
    // Checked before the test waits for the confirmation: the store is asked first, and the server
    // hears of the purchase afterwards.
    ASSERT_EQ(store().purchases, std::vector<std::string>{TRIAL_ID});
    EXPECT_EQ(store().purchaseKinds, std::vector<InAppProductKind>{InAppProductKind::Subscription});
    ASSERT_TRUE(untilConfirms(1));
    EXPECT_EQ(outcome(bought), "success");
    const MyProfileSummaryPtr profile = ProfileService::me();
    ASSERT_TRUE(profile && profile->vip());
    EXPECT_TRUE(profile->vipActive());
    EXPECT_EQ(profile->vip()->endTimestamp(), end);
    EXPECT_EQ(profile->vip()->subscription()->state(), std::optional<std::string>("active"));
    EXPECT_EQ(store().finished, std::vector<std::string>{"t1"});
    EXPECT_EQ(announcedMe, 1);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "removeLoadingScreen"), 1);
}

// A failed confirmation must not lose a paid purchase. The transaction stays open in the store,
// and resuming sends it to the server again.
TEST_F(VipPurchaseTest, AnUncreditedSubscriptionStaysUnfinishedAndIsCreditedAtTheNextStart) {
    signInWithVip(R"({"isActive":false,"canUseTrial":false})");
    fetchVipItems();
    server.respond(CONFIRM, LoopbackHttpServer::Response::withStatus(500, "{}"));
    FuturePtr bought = controller->fetchMonthlySubscriptionVipItem(false)->chain(
        [this](const Value& item) { return controller->makeVipPurchase(item, "shop VIP screen", "home"); });
    ASSERT_TRUE(untilConfirms(1));
    EXPECT_EQ(outcome(bought), "failure");
    EXPECT_FALSE(ProfileService::me()->vipActive());
    // The open transaction is the only thing the retry can start from, so it must not be finished
    // when the server answers 500.
    ASSERT_EQ(store().unfinished.size(), 1u);

    server.respond(CONFIRM, LoopbackHttpServer::Response::ok(vipCredit(monthFromNow())));
    controller->resumeUnfinishedPurchases();
    ASSERT_TRUE(untilConfirms(2));
    EXPECT_TRUE(ProfileService::me()->vipActive());
    EXPECT_EQ(store().finished, std::vector<std::string>{"t1"});
    // With the transaction finished there is nothing left to resume, so the count of confirmations
    // stays at two.
    controller->resumeUnfinishedPurchases();
    settle();
    EXPECT_EQ(requestsTo(CONFIRM), 2u);
}

TEST_F(VipPurchaseTest, WithoutAMonthlyItemNothingIsBoughtAndThePurchaseFailsQuietly) {
    // Replaces the items the constructor scripted, before anything has fetched them.
    scriptVipItems(false, false);
    signInWithVip(R"({"isActive":false,"canUseTrial":true})");
    FuturePtr bought = VipPurchaseUtil::purchaseVip("shop VIP screen", "home");
    LoopbackHttpServer::processEventsUntil([&] { return bought->isComplete(); });
    settle();
    EXPECT_EQ(outcome(bought), "failure");
    std::string error;
    // Attached after the future has completed; the handler still receives the error.
    bought->onError([&](const Value& e) { error = e.toText(); });
    EXPECT_EQ(error, ShopController::NO_VIP_ITEM);
    EXPECT_TRUE(store().purchases.empty());
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(soundCount(SoundBundler::SoundPurchase), 0u);
    EXPECT_FALSE(manager->currentPopUp());
    // The shop controller refuses a purchase without an item as well.
    EXPECT_EQ(outcome(controller->makeVipPurchase(Value(), "p", "s")), "failure");
    EXPECT_TRUE(store().purchases.empty());
}

// The sound and the signal come with the confirmation, but the future waits for the popup. Code
// chained to it therefore runs after the player has closed the message.
TEST_F(VipPurchaseTest, ASuccessPlaysTheSoundAnnouncesItAndCompletesOnlyWhenTheYouAreVipPopUpCloses) {
    signInWithVip(R"({"isActive":false,"canUseTrial":true})");
    fetchVipItems();
    server.respond(CONFIRM, LoopbackHttpServer::Response::ok(vipCredit(monthFromNow())));
    FuturePtr bought = VipPurchaseUtil::purchaseVip("shop VIP screen", "home");
    ASSERT_TRUE(untilConfirms(1));
    EXPECT_EQ(soundCount(SoundBundler::SoundPurchase), 1u);
    EXPECT_EQ(announced, std::vector<std::string>{"trial vono.vip.1month_trial 30 4.99"});
    auto shown = popup<YouAreVipPopUp>();
    ASSERT_TRUE(shown);
    EXPECT_EQ(outcome(bought), "pending");
    backKey();
    loop().advance(1000);
    EXPECT_EQ(outcome(bought), "success");
}

// Both answers end in a failed future without any sign of success. They differ in the error popup,
// which appears for a failure and not for a cancellation.
TEST_F(VipPurchaseTest, AFailedOrCancelledPurchaseGivesNoSoundNoSignalAndNoPopUp) {
    for (const char* answer : {"cancel", "fail"}) {
        SCOPED_TRACE(answer);
        signInWithVip(R"({"isActive":false,"canUseTrial":true})");
        fetchVipItems();
        store().purchaseAnswer = answer;
        // The host's calls add up over both rounds, so the popups are counted before and after,
        // and the difference belongs to this purchase.
        const std::size_t errors = std::count_if(host.calls.begin(), host.calls.end(),
                                                 [](const std::string& c) { return c.starts_with("errorPopup"); });
        FuturePtr bought = VipPurchaseUtil::purchaseVip("shop VIP screen", "home");
        settle();
        EXPECT_EQ(outcome(bought), "failure");
        EXPECT_TRUE(announced.empty());
        EXPECT_EQ(soundCount(SoundBundler::SoundPurchase), 0u);
        EXPECT_FALSE(popup<YouAreVipPopUp>());
        const std::size_t after = std::count_if(host.calls.begin(), host.calls.end(),
                                                [](const std::string& c) { return c.starts_with("errorPopup"); });
        // The player's own cancelling is no error to report.
        EXPECT_EQ(after - errors, std::string(answer) == "cancel" ? 0u : 1u);
    }
}

// The texts of a purchase button and its notes, by trial and platform.
TEST_F(VipPurchaseTest, ThePurchaseButtonTextsFollowTheTrialAndThePlatform) {
    // The button column holds a translation key, or "<price month>" for the price followed by the
    // month text. The note column holds "<hidden>", the key of the renewal note, or a piece of
    // text the note must contain.
    struct Case {
        const char* device;
        bool trial;
        bool items;
        const char* button;
        const char* note;  // "<hidden>" when hidden
        const char* limited;
    };
    const std::string trialNote = english("VIP_PROMO_TRIAL_RENEW", Value::object({{"price", "$4.99"}}));
    const std::string month = english("SUBSCRIPTION_A_MONTH");
    // The first case runs before any item is known; the store has none.
    const Case cases[] = {
        {"android", false, false, "<price month>", "<hidden>", "<hidden>"},
        {"android", true, true, "START_ONE_MONTH_VIP_TRIAL", "VIP_PROMO_TRIAL_RENEW", "LIMITED_TIME_DESC"},
        {"android", false, true, "<price month>", "<hidden>", "<hidden>"},
        {"iphone", true, true, "START_ONE_MONTH_VIP_TRIAL", "Privacy Policy", "LIMITED_TIME_DESC"},
        {"iphone", false, true, "<price month>", "Privacy Policy", "<hidden>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.trial ? " trial" : " paid") + (c.items ? "" : " no items"));
        DeviceProfileScope device{c.device};
        scriptVipItems(c.items, c.items);
        signInWithVip(std::string(R"({"isActive":false,"canUseTrial":)") + (c.trial ? "true" : "false") + "}");
        auto button = std::make_shared<TextField>();
        auto note = std::make_shared<TextField>();
        auto limited = std::make_shared<TextField>();
        auto price = std::make_shared<TextField>();
        // Asked before the button is filled, because filling it may fetch the items and change the
        // answer.
        const bool priceKnown = !Vono::shopService()->getCachedSubscriptionItems().empty();
        VipPurchaseUtil::displayPurchaseButton(button, note, limited, price);
        if (c.trial) {
            // The trial label needs no price, so it must be right at once and still be right after
            // the price has arrived.
            EXPECT_EQ(button->text(), english(c.button));
            if (!priceKnown) {
                EXPECT_EQ(note->text(), "") << "the note waits for the price";
            }
        }
        // The price arrives through the event loop, so its own field is the sign that the other
        // texts can be checked.
        LoopbackHttpServer::processEventsUntil([&] { return !price->text().empty(); });
        settle();
        if (c.trial) {
            EXPECT_EQ(button->text(), english(c.button));
        } else {
            EXPECT_EQ(button->text(), "$4.99 " + month) << "the price, a blank and the month text";
        }
        EXPECT_EQ(price->text(), english("VIP_AUTORENEW_PRICE_TEXT", Value::object({{"price", "$4.99"}})));
        if (std::string(c.note) == "<hidden>") {
            EXPECT_FALSE(note->visible());
        } else {
            EXPECT_TRUE(note->visible());
            if (std::string(c.note) == "VIP_PROMO_TRIAL_RENEW") {
                EXPECT_EQ(note->text(), trialNote);
            } else {
                // On the iPhone profile the note is searched for the policy's name, not compared
                // as a whole, and it shows for paid offers too, where Android hides it.
                EXPECT_NE(note->text().find(c.note), std::string::npos) << note->text();
            }
        }
        if (std::string(c.limited) == "<hidden>") {
            EXPECT_FALSE(limited->visible());
        } else {
            EXPECT_EQ(limited->text(), english(c.limited));
        }
    }
}

}  // namespace
}  // namespace qx::test
