#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/sdk/VonoSdkKey.h"
#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "shop/VonoShopItem.h"
#include "shop/VonoSubscriptionItem.h"
#include "shop/vip/VipData.h"

namespace qx {

struct VonoServiceHooks;

// The SDK's shop service: fetches the VIP offers the player can take, keeps each as a model in
// the SDK's store (by exact class and id; a second fetch updates the same models), and applies
// the server's VIP data to the signed-in player's profile. Made by Vono::config and reached as
// Vono::shopService().
class ShopService {
public:
    // The path of the VIP offer list.
    static constexpr const char* VIP_LIST_PATH = "api/v3/shop/vip/list";

    // The store list is fixed here: "Local", then the platform's store.
    ShopService();
    ShopService(const ShopService&) = delete;
    ShopService& operator=(const ShopService&) = delete;

    // Fills the SDK hook that makes the shop service.
    static void installVonoHooks(VonoServiceHooks& hooks);

    // The stores whose offers are asked for: "Local", then "AppStore" on iOS, "GooglePlay" on
    // Android, "Facebook" in a web browser, "AppStore" anywhere else.
    const std::vector<std::string>& stores() const { return _stores; }

    // Posts the VIP offer list request; succeeds with the list of the VonoSubscriptionItems of
    // the reply, in its order, once they are stored and their signals released; fails with the
    // request's error, the stored offers left as they were.
    FuturePtr getPurchasableVipItems();
    // Buys the subscription item through the installed store path (the shop controller's);
    // settles when the purchase has ended: succeeded once the server credited it, failed
    // otherwise (at once without an item or a store path).
    FuturePtr subscribe(const VonoSubscriptionItemPtr& item);
    // The store path subscribe goes through; the shop controller installs it while it lives
    // (null removes it).
    using SubscriptionStore = std::function<FuturePtr(const VonoSubscriptionItemPtr& item)>;
    static void setSubscriptionStore(SubscriptionStore store);
    // Every subscription item in the store, in no particular order; no server call.
    std::vector<VonoSubscriptionItemPtr> getCachedSubscriptionItems() const;

    // Turns one list entry into a stored model: a VonoSubscriptionItem when isSub or the entry's
    // "type" is "vipOffer", else a VonoShopItem; null for an entry without "id". With
    // dispatchNow the store's queued signals are released (SDK-internal).
    VonoShopItemPtr processShopItemData(VonoSdkKey, const Value& itemData, bool isSub = false, bool dispatchNow = false);
    // Applies the server's `vip` object to the signed-in player's profile summary (attaching a
    // new record when it has none) and returns the player's record; with nobody signed in the
    // object is ignored, logged, and the result is null (SDK-internal).
    VipDataPtr processVipData(VonoSdkKey, const Value& vipData);

private:
    std::vector<std::string> _stores;
    Lifetime _lifetime;
};

}  // namespace qx
