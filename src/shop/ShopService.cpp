/*
 * Turns server replies about VIP offers and VIP status into shared models. An offer request sends
 * the two store names, and each reply entry passes through processShopItemData, which finds or
 * creates the stored model and writes the fields present. Signals stay queued until the whole
 * reply is processed and are then released together. Purchases are not made here: subscribe hands
 * the item to a function installed from outside and shared by all instances. VIP data goes to the
 * signed-in player's profile instead of the store.
 */
#include "shop/ShopService.h"

#include <utility>

#include "core/log/VonoLogger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/VonoTools.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "core/sdk/VonoServiceHooks.h"
#include "core/sdk/VonoSignalQueue.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/QXVonoServerRequest.h"

namespace qx {

namespace {

// The entry keys in the order they are applied ("storeName" after "store", so it wins), with
// the fields they write.
constexpr std::pair<const char*, const char*> ITEM_KEYS[] = {
    {"store", "_store"},
    {"storeName", "_store"},
    {"storeId", "_storeID"},
    {"title", "_title"},
    {"description", "_description"},
    {"type", "_type"},
    {"price", "_price"},
    {"previewUrl", "_previewUrl"},
    {"owned", "_owned"},
    {"billingPeriod", "_billingPeriod"},
    {"quantity", "_quantity"},
    {"isSubscription", "_isSubscription"},
};

// The web test comes first, so the Android test is not reached in a browser.
std::string platformStore() {
    if (DeviceUtil::isWeb()) return std::string(VonoShopItem::STORE_FACEBOOK);
    if (VonoTools::isAndroid()) return std::string(VonoShopItem::STORE_GOOGLEPLAY);
    return std::string(VonoShopItem::STORE_APPSTORE);
}

}  // namespace

ShopService::ShopService() : _stores{std::string(VonoShopItem::STORE_LOCAL), platformStore()} {}

void ShopService::installVonoHooks(VonoServiceHooks& hooks) {
    hooks.createShopService = [] { return std::make_shared<ShopService>(); };
}

FuturePtr ShopService::getPurchasableVipItems() {
    Value::List stores;
    for (const std::string& store : _stores) stores.emplace_back(store);
    Value data = Value::object({{"stores", Value::list(std::move(stores))}, {"appBuildKind", Vono::clientType()}});
    // The reply may arrive after this service is gone. The guard is tested before any member is
    // used, and an expired one gives an empty list, not a failure.
    return QXVonoServerRequest::call(VIP_LIST_PATH, std::move(data))->map([this, guard = _lifetime.guard()](const Value& reply) {
        Value items = Value::list();
        if (guard.expired()) return items;
        Store::Models models;
        Store::processMultipleModelsWithData(
            reply, "shopItem", [this](const Value& entry) { return VonoModelPtr(processShopItemData(vono_sdk, entry)); },
            &models);
        // Released only after the last entry, so listeners do not run while part of the list is
        // still unprocessed.
        Vono::signalQueue().releaseSignalDispatchQueue();
        // Entries that became plain shop items fail the cast and are left out of the result,
        // though they stay in the store.
        for (const VonoModelPtr& model : models)
            if (auto item = std::dynamic_pointer_cast<VonoSubscriptionItem>(model)) items.push(Value(item));
        return items;
    });
}

namespace {

// Created on first use, so a store path can be installed before any ShopService exists and
// outlasts each of them.
ShopService::SubscriptionStore& subscriptionStore() {
    static ShopService::SubscriptionStore store;
    return store;
}

}  // namespace

void ShopService::setSubscriptionStore(SubscriptionStore store) { subscriptionStore() = std::move(store); }

FuturePtr ShopService::subscribe(const VonoSubscriptionItemPtr& item) {
    if (!item) return Future::failed(Value("no subscription item"));
    const SubscriptionStore& store = subscriptionStore();
    if (!store) return Future::failed(Value("no store path"));
    return store(item);
}

std::vector<VonoSubscriptionItemPtr> ShopService::getCachedSubscriptionItems() const {
    return Vono::store().getModelsOfType<VonoSubscriptionItem>();
}

// Updates in place: a known id keeps its object, so holders of the pointer see the new values, and
// keys absent from the entry leave their fields alone. The lookup goes by class as well as id, so
// a plain item and a subscription item with the same id are separate models.
VonoShopItemPtr ShopService::processShopItemData(VonoSdkKey, const Value& itemData, bool isSub, bool dispatchNow) {
    const Value& idValue = itemData.get("id");
    if (!itemData.has("id") || idValue.isNull()) return nullptr;
    const std::string id = idValue.toText();
    const bool subscription = isSub || itemData.get("type").toText() == VonoSubscriptionItem::TYPE_VIP_OFFER;
    Store& store = Vono::store();
    VonoShopItemPtr item = subscription ? VonoShopItemPtr(store.getModel<VonoSubscriptionItem>(id))
                                        : store.getModel<VonoShopItem>(id);
    if (!item) {
        item = subscription ? VonoShopItemPtr(std::make_shared<VonoSubscriptionItem>(id)) : std::make_shared<VonoShopItem>(id);
        // A new model enters the store before its fields are written; the update after the loop
        // follows the writes and carries dispatchNow.
        store.updateModel(item);
    }
    // Table order decides between keys that share a field: with "store" = "A" and "storeName" =
    // "B", _store is first "A" and ends as "B".
    for (const auto& [key, field] : ITEM_KEYS)
        if (itemData.has(key)) item->changeProperty(field, itemData.get(key));
    store.updateModel(item, dispatchNow);
    return item;
}

VipDataPtr ShopService::processVipData(VonoSdkKey, const Value& vipData) {
    const MyProfileSummaryPtr me = ProfileService::me();
    if (!me) {
        VonoLogger::warn("ShopService.processVipData: nobody is signed in, the VIP data is ignored");
        return nullptr;
    }
    // An existing record is kept and updated in place, so pointers handed out earlier stay
    // current.
    if (!me->vip()) me->setVip(std::make_shared<VipData>());
    me->vip()->update(vipData);
    return me->vip();
}

}  // namespace qx
