/*
 * Runs the SDK's shop service against a loopback HTTP server: a scripted reply to the VIP list
 * request becomes models in the SDK's store, and the returned future hands out the subscription
 * items among them. The tests check the fields of the request, how entries are keyed and merged,
 * what a failed reply leaves behind and where VIP data ends up. Fetches within one test work on
 * the same store, so a later fetch meets the models of an earlier one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/native/DeviceUtil.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoServiceHooks.h"
#include "core/value/Json.h"
#include "platform/DeviceProfile.h"
#include "server/ProfileService.h"
#include "server/ServerError.h"
#include "shop/ShopService.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServerFixture.h"

namespace qx::test {
namespace {

using Response = LoopbackHttpServer::Response;
using Texts = std::vector<std::string>;

// The shop service of the configured SDK against a loopback server; player "42" is signed in.
class ShopServiceTest : public ServerFixture {
protected:
    ShopServiceTest() {
        // The hooks are handed over before Vono::config runs, and the server's address is set
        // before a test sends its first request.
        VonoServiceHooks hooks;
        ShopService::installVonoHooks(hooks);
        Vono::setServiceHooks(std::move(hooks));
        Vono::config("qx2_dev", "2.1.0", "dev", registry);
        EXPECT_TRUE(GameConfig::setServerUrl(server.url()));
        signIn("42", "token-42");
    }

    ShopService& shop() { return *Vono::shopService(); }
    // Fetches the list with that reply; the future once it has ended.
    FuturePtr fetch(const std::string& reply) {
        // The reply is scripted before the request goes out, so the server has it when the call
        // arrives.
        server.respond(ShopService::VIP_LIST_PATH, Response::ok(reply));
        FuturePtr done = shop().getPurchasableVipItems();
        // The reply is read only while events are processed. A timeout is recorded with EXPECT
        // because ASSERT cannot be used in a function that returns a value, so callers still
        // assert on the outcome.
        EXPECT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return done->isComplete(); }));
        return done;
    }
    // Reads the Right side of the result, so the future must have ended in success. A Right value
    // that is not a list gives no ids.
    static Texts idsOf(const FuturePtr& done) {
        Texts out;
        if (const Value::List* items = done->result()->getRight().asList())
            for (const Value& item : *items) out.push_back(item.as<VonoSubscriptionItem>()->id());
        return out;
    }
    // The lookup is by type as well as id: an entry kept as a plain VonoShopItem is not found
    // here.
    static VonoSubscriptionItemPtr stored(const std::string& id) { return Vono::store().getModel<VonoSubscriptionItem>(id); }

    LoopbackHttpServer server;
};

TEST_F(ShopServiceTest, TheListIsAskedForTheLocalStoreAndThePlatformsStore) {
    struct Case {
        const char* device;
        bool web;
        const char* stores;
    };
    // "desktop" comes twice, so only the web flag can turn AppStore into Facebook. The stores are
    // compared as JSON text, so their order counts too: "Local" comes first.
    const Case cases[] = {{"android", false, R"(["Local","GooglePlay"])"},
                          {"iphone", false, R"(["Local","AppStore"])"},
                          {"ipad", false, R"(["Local","AppStore"])"},
                          {"desktop", true, R"(["Local","Facebook"])"},
                          {"desktop", false, R"(["Local","AppStore"])"}};
    server.respond(ShopService::VIP_LIST_PATH, Response::ok(R"({"shopItem":[]})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + (c.web ? " web" : ""));
        DeviceProfileScope device(c.device);
        DeviceUtil::setWeb(c.web);
        // A service of its own for each round, made after the device and the web flag are set, so
        // nothing kept from an earlier device can affect the request.
        ShopService service;
        FuturePtr done = service.getPurchasableVipItems();
        ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return done->isComplete(); }));
        // Each round sends one request and waits for its end, so the last one recorded belongs to
        // this case.
        const auto request = server.requests().back();
        EXPECT_EQ(request.field("stores"), c.stores);
        EXPECT_EQ(request.field("appBuildKind"), "qx2_dev");
        EXPECT_EQ(request.field("userId"), "42");
    }
    // The flag is set through a static call and would outlive this test. The last case already
    // leaves it false; this line keeps that true if the cases are reordered.
    DeviceUtil::setWeb(false);
}

TEST_F(ShopServiceTest, OffersBecomeModelsKeyedByIdAndASecondFetchUpdatesThemInPlace) {
    EXPECT_TRUE(shop().getCachedSubscriptionItems().empty());
    int added = 0;
    Lifetime listening;
    Vono::store().added<VonoSubscriptionItem>().add([&](const VonoModelPtr&) { ++added; }, listening);
    // Starts at -1 so that a callback that never ran differs from one that ran before any model
    // was added, which would give 0.
    int addedWhenDone = -1;

    // Here shopItem is an object whose keys become the ids. The month names two stores, and
    // storeName wins over store; the week's price is text and is still read as 1.99. The type
    // picks the model: the two vipOffer entries become subscription items, the coins entry does
    // not.
    server.respond(ShopService::VIP_LIST_PATH, Response::ok(R"({"shopItem":{
        "vono.vip.1month":{"type":"vipOffer","store":"AppStore","storeName":"GooglePlay","storeId":"m","price":4.99,
                           "quantity":30,"billingPeriod":"P1M","isSubscription":true,"title":"A month","owned":false},
        "vono.vip.1week":{"type":"vipOffer","store":"GooglePlay","storeId":"w","price":"1.99","quantity":7},
        "coins.pack":{"type":"coins","storeId":"c","price":0.99,"quantity":500}}})"));
    FuturePtr first = shop().getPurchasableVipItems();
    // Attached before events are processed, so it notes the count at the moment the future
    // succeeds. The coins entry is not a VonoSubscriptionItem and does not raise the count.
    first->onSuccess([&] { addedWhenDone = added; });
    ASSERT_TRUE(LoopbackHttpServer::processEventsUntil([&] { return first->isComplete(); }));
    ASSERT_TRUE(first->isSuccess());
    EXPECT_EQ(idsOf(first), (Texts{"vono.vip.1month", "vono.vip.1week"}));
    // Their signals were heard together, before the list was handed out.
    EXPECT_EQ(addedWhenDone, 2);
    const VonoSubscriptionItemPtr month = stored("vono.vip.1month");
    ASSERT_TRUE(month);
    EXPECT_EQ(month->store(), "GooglePlay");
    EXPECT_EQ(month->storeID(), "m");
    EXPECT_DOUBLE_EQ(month->price(), 4.99);
    EXPECT_DOUBLE_EQ(month->quantity(), 30);
    EXPECT_EQ(month->billingPeriod(), "P1M");
    EXPECT_TRUE(month->isSubscription());
    EXPECT_EQ(month->title(), "A month");
    EXPECT_DOUBLE_EQ(stored("vono.vip.1week")->price(), 1.99);
    // Another kind of entry is a plain shop item, which has no length (written to the SDK log).
    EXPECT_FALSE(stored("coins.pack"));
    ASSERT_TRUE(Vono::store().getModel<VonoShopItem>("coins.pack"));
    EXPECT_EQ(Vono::store().getModel<VonoShopItem>("coins.pack")->storeID(), "c");
    EXPECT_EQ(shop().getCachedSubscriptionItems().size(), 2u);

    // This time shopItem is a list, so ids come from the entries. The second entry has none and
    // gets its index, "1", as its id.
    FuturePtr second = fetch(R"({"shopItem":[{"id":"vono.vip.1month","type":"vipOffer","price":3.99},
                                             {"type":"vipOffer","storeId":"unnamed"}]})");
    ASSERT_TRUE(second->isSuccess());
    EXPECT_EQ(idsOf(second), (Texts{"vono.vip.1month", "1"}));
    // Compares pointers: the model held since the first fetch is the one updated, so its holders
    // see the new price. Its storeID, absent from the second reply, keeps the value "m".
    EXPECT_EQ(stored("vono.vip.1month"), month);
    EXPECT_DOUBLE_EQ(month->price(), 3.99);
    EXPECT_EQ(month->storeID(), "m");
    // The week the server no longer lists stays.
    EXPECT_EQ(shop().getCachedSubscriptionItems().size(), 3u);
}

TEST_F(ShopServiceTest, AFailedListFailsWithTheRequestsErrorAndLeavesTheOffers) {
    ASSERT_TRUE(fetch(R"({"shopItem":[{"id":"w","type":"vipOffer","price":1}]})")->isSuccess());
    // The reply holds both an error and an offer at price 2. The error decides, and the price
    // staying at 1 shows that the offer was not applied.
    FuturePtr failed = fetch(R"({"error":"VIP_CLOSED","shopItem":[{"id":"w","type":"vipOffer","price":2}]})");
    ASSERT_TRUE(failed->isFailure());
    EXPECT_EQ(ServerError::textOf(failed->result()->getLeft()), "VIP_CLOSED");
    EXPECT_DOUBLE_EQ(stored("w")->price(), 1);
    // A reply without offers gives none.
    FuturePtr empty = fetch("{}");
    ASSERT_TRUE(empty->isSuccess());
    EXPECT_EQ(idsOf(empty), Texts{});
}

TEST_F(ShopServiceTest, VipDataGoesToTheSignedInPlayersProfileAndIsIgnoredWithNobodySignedIn) {
    VipDataPtr vip = shop().processVipData(vono_sdk, Value::object({{"isActive", true}, {"canUseTrial", false}}));
    ASSERT_TRUE(vip);
    EXPECT_EQ(ProfileService::me()->vip(), vip);
    EXPECT_TRUE(vip->isActive());
    // The second call returns the same object with isActive changed. canUseTrial is not in this
    // data and is still the false set by the first call.
    EXPECT_EQ(shop().processVipData(vono_sdk, Value::object({{"isActive", false}})), vip);
    EXPECT_FALSE(vip->isActive());
    EXPECT_FALSE(vip->canUseTrial());

    ProfileService::instance().onLogOut();
    ASSERT_FALSE(ProfileService::me());
    // Counted after the log out, so that only lines written by the next call are measured: exactly
    // one is expected.
    const std::size_t logged = sdkLogs.size();
    EXPECT_EQ(shop().processVipData(vono_sdk, Value::object({{"isActive", true}})), nullptr);
    ASSERT_EQ(sdkLogs.size(), logged + 1);
    EXPECT_NE(sdkLogs.back().title.find("nobody is signed in"), std::string::npos);
}

}  // namespace
}  // namespace qx::test
