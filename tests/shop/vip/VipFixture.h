/*
 * Registers the VIP views under their class names so that navigation can build them, and offers
 * helpers that sign a player in, script the store's offers and wait for server traffic. A purchase
 * test usually scripts the offers, fetches them into the store's cache, buys, and then waits for
 * the confirm requests. Singletons are reset around each test, since their state would otherwise
 * carry over.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "shop/currency/ShopTabsFixture.h"
#include "shop/vip/DeclineVipOfferPopUp.h"
#include "shop/vip/ShopVipScreen.h"
#include "shop/vip/VipFeedbackScreen.h"
#include "shop/vip/VipInterstitial.h"
#include "shop/vip/VipPurchaseUtil.h"
#include "shop/vip/VipTimeUIManager.h"
#include "shop/vip/WhatIsVipPopup.h"
#include "shop/vip/YouAreVipPopUp.h"
#include "ui/navigation/ScreenCallback.h"

namespace qx::test {

// The VIP screens and popups, real, over the shop tabs fixture: the VIP offers of the store
// answered by the loopback server, the player's own profile with the VIP record a test gives.
class VipFixture : public ShopTabsFixture {
protected:
    static constexpr const char* CONFIRM = "api/v3/shop/purchase/confirm";
    static constexpr const char* TRIAL_ID = "invalid.quavix.ios.vip.monthly.trial";
    static constexpr const char* MONTHLY_ID = "invalid.quavix.ios.vip.monthly";

    VipFixture() {
        // The factories take loosely typed arguments, and missing ones fall back to an empty text
        // and false.
        real.add(typeid(ShopVipScreen), "ShopVipScreen", "shop.vip", nullptr, [](const std::vector<Value>& a) {
            return std::static_pointer_cast<Object>(
                std::make_shared<ShopVipScreen>(a.empty() ? "" : a[0].toText(), a.size() > 1 && a[1].toBool()));
        });
        // Links the concrete class to its base type in the registry, in addition to its own name.
        real.implements(typeid(ShopVipScreen), typeid(BaseShopScreen));
        real.add(typeid(YouAreVipPopUp), "YouAreVipPopUp", "shop.vip", nullptr, [](const std::vector<Value>& a) {
            Value callback = a.empty() ? Value() : a[0];
            std::function<void()> onButton;
            // Only a reference value becomes a button handler; otherwise the function stays empty.
            // The value is captured by copy, because the argument list is gone when the button is
            // tapped.
            if (callback.isRef()) onButton = [callback] { ScreenCallback::run(callback); };
            return std::static_pointer_cast<Object>(std::make_shared<YouAreVipPopUp>(std::move(onButton)));
        });
        real.implements(typeid(YouAreVipPopUp), typeid(IFinishedView));
        real.add<WhatIsVipPopup>("WhatIsVipPopup", "shop.vip");
        real.add<DeclineVipOfferPopUp>("DeclineVipOfferPopUp", "shop.vip");
        real.add<VipFeedbackScreen>("VipFeedbackScreen", "shop.vip");
        real.add(typeid(VipInterstitial), "VipInterstitial", "shop.vip", nullptr, [](const std::vector<Value>& a) {
            return std::static_pointer_cast<Object>(std::make_shared<VipInterstitial>(a.empty() ? Value() : a[0]));
        });
        InterstitialScreen::registerInterstitialClass(typeid(VipInterstitial));
        // Reset here as well as in the destructor, so a test also starts fresh after one that did
        // not use this fixture.
        VipFeedbackScreen::resetInstance();
        VipPurchaseUtil::resetInstance();
        // A fixed offset of zero keeps date texts the same on machines in different time zones.
        loop().setTimezoneOffsetMinutes(0);
    }
    ~VipFixture() override {
        VipTimeUIManager::resetInstance();
        VipPurchaseUtil::resetInstance();
        VipFeedbackScreen::resetInstance();
    }

    // The signed-in player's own profile with that "vip" record (none when null).
    MyProfileSummaryPtr signInWithVip(const std::string& vipJson) {
        Value data = Value::object({{"userId", "42"}, {"authToken", "token-42"}, {"username", "Ada"}});
        // An empty string leaves the "vip" key out altogether, which differs from sending an empty
        // record.
        if (!vipJson.empty()) data.set("vip", Json::parse(vipJson).getRight());
        return ProfileService::instance().processMeData(data, false);
    }
    // The monthly offers of the App Store, with and without the free month.
    void scriptVipItems(bool withTrial = true, bool withoutTrial = true) {
        // Builds the array by hand. With both flags false the reply is a valid but empty list of
        // offers.
        std::string items;
        const auto add = [&](const char* id, const char* storeId, double price) {
            // The comma goes before each offer except the first. The price is written by
            // std::to_string, so 4.99 appears as 4.990000.
            items += std::string(items.empty() ? "" : ",") + R"({"id":")" + id + R"(","type":"vipOffer","storeName":"AppStore","storeId":")" +
                     storeId + R"(","price":)" + std::to_string(price) + R"(,"quantity":30})";
        };
        if (withTrial) add("vono.vip.1month_trial", TRIAL_ID, 4.99);
        if (withoutTrial) add("vono.vip.1month", MONTHLY_ID, 4.99);
        server.respond(VIP, LoopbackHttpServer::Response::ok(R"({"shopItem":[)" + items + "]}"));
    }
    // The VIP offers fetched into the SDK's store.
    void fetchVipItems() {
        // Call scriptVipItems first with at least one offer, because the wait below ends on a
        // cache that is not empty.
        Vono::shopService()->getPurchasableVipItems();
        LoopbackHttpServer::processEventsUntil([&] { return !Vono::shopService()->getCachedSubscriptionItems().empty(); });
        settle();
    }
    FakeInAppPurchaseBridge& store() { return *fakes.inAppPurchase; }
    // Counts exact matches of the whole path over all requests seen so far.
    std::size_t requestsTo(const std::string& path) const {
        const auto all = paths();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), path));
    }
    // The count is a total and not an increase: after one confirm, pass 2 to wait for the next.
    // Returns false if the number was not reached.
    bool untilConfirms(std::size_t count) {
        const bool got = LoopbackHttpServer::processEventsUntil([&] { return requestsTo(CONFIRM) >= count; });
        settle();
        return got;
    }
    // The crediting reply of a month of VIP ending at end (seconds).
    static std::string vipCredit(long long end) {
        // The same moment serves as end date and next bill date.
        return R"({"credited":true,"vip":{"isActive":true,"canUseTrial":false,"endDate":)" + std::to_string(end) +
               R"(,"subscription":{"state":"active","nextBillDate":)" + std::to_string(end) +
               R"(,"storeUrl":"https://apps.apple.com/account/subscriptions"}}})";
    }
    template <class T>
    std::shared_ptr<T> popup() {
        // Null when no popup is open or when the open one has another type.
        return std::dynamic_pointer_cast<T>(manager->currentPopUp());
    }
    std::size_t soundCount(const std::string& name) const {
        return static_cast<std::size_t>(std::count(sounds.played.begin(), sounds.played.end(), name));
    }
};

}  // namespace qx::test
