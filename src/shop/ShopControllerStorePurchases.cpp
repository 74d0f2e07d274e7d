// The real-money purchases of the shop controller: the store's payment, then the server's
// crediting of the paid transaction, which is finished on the store only once credited.
#include <algorithm>
#include <memory>
#include <utility>

#include "core/log/Logger.h"
#include "core/util/Balance.h"
#include "core/native/IInAppPurchaseBridge.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/value/Json.h"
#include "party/badges/PartyPackOffer.h"
#include "server/IGameHost.h"
#include "server/IPartyManager.h"
#include "server/IPackSaleController.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "server/QXVonoServerRequest.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/ShopController.h"
#include "shop/ShopService.h"
#include "core/sdk/Vono.h"

namespace qx {

namespace {

// Takes real-money purchases from the store's payment to the balances in the player's account. The
// entry points for coins, tickets, party packs and subscriptions reduce to a product id and meet
// in buyFromStore, which pays through the native bridge and passes the transaction to
// confirmTransaction. That method asks the server to credit it, applies the reply and only then
// finishes it on the store. One flag allows a single store purchase at a time, and a list of
// transaction ids keeps the same transaction from being confirmed twice at once.
constexpr const char* SHOP_CONTROLLER_STORE_PURCHASES_PURCHASE_ERROR_POPUP_TITLE = "PURCHASE_ERROR_POPUP_TITLE";
constexpr const char* SHOP_CONTROLLER_STORE_PURCHASES_PURCHASE_ERROR_POPUP_BODY = "PURCHASE_ERROR_POPUP_BODY";
// The failure of a paid purchase the server did not credit.
constexpr const char* CREDIT_FAILED = "CREDIT_FAILED";

std::shared_ptr<IInAppPurchaseBridge> store() {
    // Looked up at each use and null when there is no registry, so callers test the result before
    // they use it.
    const NativeServiceRegistryPtr registry = NativeServiceRegistry::instance();
    return registry ? registry->inAppPurchase() : nullptr;
}

void showLoading(bool shown) {
    if (IGameHost* host = IGameHost::installed()) shown ? host->showLoadingScreen() : host->removeLoadingScreen();
}

// The balances of a crediting reply, as the server gives them (absolute, so a replayed
// reply changes nothing).
void applyBalances(User& user, const Value& reply) {
    // Each entry is optional, and one that is absent or of the wrong kind leaves the user's
    // present value alone. A reply with only cash 900 sets the coins to 900 and touches nothing
    // else.
    if (const auto cash = Balance::read(reply, "cash")) user.updateAndCacheCoins(*cash);
    // A number, or a ticket record with its unlimited-ticket time.
    if (const Value& tickets = reply.get("tickets"); tickets.isObject() || tickets.isNumber()) user.updateTickets(tickets);
    if (const auto powerups = Balance::read(reply, "powerups")) user.updateAndCachePowerups(*powerups);
    if (const Value& badges = reply.get("badges"); badges.isObject()) user.updateBadges(badges);
}

// The VIP record of a subscription's crediting reply, into the player's own profile.
void applyVip(const Value& reply) {
    const Value& vip = reply.get("vip");
    // A reply without a VIP object, as for a product that is no subscription, leaves the present
    // record unchanged.
    if (!vip.isObject()) return;
    const MyProfileSummaryPtr me = ProfileService::me();
    if (!me) {
        Logger::warn("Store purchase: a VIP record arrived with nobody signed in");
        return;
    }
    // A first subscription has no record to update yet, so an empty one is put in place first; an
    // existing record is updated in place.
    if (!me->vip()) me->setVip(std::make_shared<VipData>());
    me->vip()->update(vip);
}

}  // namespace

FuturePtr ShopController::makeCoinsPurchase(const std::string& productId, int /*productAmount*/,
                                             const std::string& /*productName*/, double /*productPriceDollar*/,
                                             const std::string& pageName, const std::string& source,
                                             std::function<void()> onErrorComplete, bool /*isPromo*/) {
    return buyFromStore(productId, pageName, source, std::move(onErrorComplete));
}

FuturePtr ShopController::makeTicketPurchaseWithDollars(const Value& ticket, const std::string& pageName,
                                                        const std::string& source, std::function<void()> onErrorComplete) {
    return buyFromStore(ticket.get("productId").toText(), pageName, source, std::move(onErrorComplete));
}

FuturePtr ShopController::purchasePartyPack(const std::shared_ptr<PartyPackOffer>& pack, const std::string& pageName,
                                            const std::string& source, std::function<void()> onErrorComplete) {
    // A null pack becomes an empty product id, which buyFromStore reports as a failure with its
    // popup.
    return buyFromStore(pack ? pack->productId : std::string(), pageName, source, std::move(onErrorComplete));
}

// Holds the running flag and the loading screen from the store's payment until the server has
// answered. A call made meanwhile fails at once with PURCHASE_IN_PROGRESS, with no popup and
// without running onErrorComplete. The caller's future completes only with a credited reply, not
// with the payment alone.
FuturePtr ShopController::buyFromStore(const std::string& productId, const std::string& /*pageName*/,
                                       const std::string& /*source*/, std::function<void()> onErrorComplete,
                                       InAppProductKind kind) {
    if (_storePurchaseRunning) return Future::failed(Value(std::string(PURCHASE_IN_PROGRESS)));
    auto result = std::make_shared<TriggerFuture>();
    const Guard guard = _lifetime.guard();
    // Reports a failure: the popup (not for a cancelled purchase), then the future.
    auto fail = [this, guard, result, onErrorComplete](const std::string& code, const std::string& message) {
        Logger::warn("Store purchase failed: " + code + " " + message);
        showLoading(false);
        _storePurchaseRunning = false;
        const bool cancelled = code == IInAppPurchaseBridge::CANCELLED;
        if (!guard.expired() && !cancelled) showErrorPopup(SHOP_CONTROLLER_STORE_PURCHASES_PURCHASE_ERROR_POPUP_TITLE, SHOP_CONTROLLER_STORE_PURCHASES_PURCHASE_ERROR_POPUP_BODY, onErrorComplete);
        result->fail(Value(code));
    };
    const std::shared_ptr<IInAppPurchaseBridge> bridge = store();
    // An empty id is refused before the flag is set and before the store is asked; fail then only
    // clears a flag that is already clear.
    if (!bridge || productId.empty()) {
        fail(IInAppPurchaseBridge::NOT_SUPPORTED, bridge ? "no product id" : "no store");
        return result;
    }
    _storePurchaseRunning = true;
    showLoading(true);
    bridge->purchaseProduct(productId, [this, guard, result, fail](const InAppPurchaseOutcome& outcome) {
        if (guard.expired()) {
            result->fail(Value("shop controller gone"));
            return;
        }
        if (outcome.failed()) {
            fail(outcome.errorCode, outcome.errorMessage);
            return;
        }
        // Paid is not yet credited, so the flag and the loading screen stay on through this second
        // step.
        confirmTransaction(*outcome.transaction)->onResult([this, guard, result, fail](const Either& reply) {
            if (guard.expired()) {
                result->fail(Value("shop controller gone"));
                return;
            }
            if (reply.isLeft()) {
                const Value& error = reply.getLeft();
                const std::string message = error.isText() ? error.text() : Json::stringify(error);
                // The server's own reason goes to the log only; the caller's future receives
                // CREDIT_FAILED, whatever the cause was.
                fail(CREDIT_FAILED, message);
                return;
            }
            showLoading(false);
            _storePurchaseRunning = false;
            result->complete(reply.getRight());
        });
    }, kind);
    return result;
}

// Serves both a fresh purchase and one resumed from an earlier run. The future fails unless the
// server says the transaction is credited, and in that case the transaction is left open on the
// store.
FuturePtr ShopController::confirmTransaction(const InAppTransaction& transaction) {
    // The same transaction can come from a running purchase and from resumeUnfinishedPurchases;
    // the second request is refused while the first is unanswered.
    if (std::find(_confirming.begin(), _confirming.end(), transaction.transactionId) != _confirming.end())
        return Future::failed(Value(std::string(PURCHASE_IN_PROGRESS)));
    _confirming.push_back(transaction.transactionId);
    Value fields = Value::object({{"productId", transaction.productId},
                                  {"transactionId", transaction.transactionId},
                                  {"receipt", transaction.receipt}});
    auto result = std::make_shared<TriggerFuture>();
    // The id and the product id are copied because the transaction is only a reference, which may
    // be gone when the answer arrives.
    const std::string id = transaction.transactionId;
    QXVonoServerRequest::call(STORE_PURCHASE_CONFIRM_PATH, std::move(fields))
        ->onResult([this, id, productId = transaction.productId, result, guard = _lifetime.guard()](const Either& outcome) {
            if (guard.expired()) {
                result->fail(Value("shop controller gone"));
                return;
            }
            // Removed on success and failure alike; an id left in the list would block each later
            // attempt to confirm it.
            std::erase(_confirming, id);
            const Value reply = outcome.isLeft() ? Value() : outcome.getRight();
            // Success needs an object with no error entry and a true credited. A reply of only
            // credited false therefore fails too, although it has no error entry to pass on.
            if (outcome.isLeft() || !reply.isObject() || reply.has("error") || !reply.get("credited").toBool()) {
                // Kept unfinished: the next start sends it again.
                result->fail(outcome.isLeft() ? outcome.getLeft() : reply.get("error"));
                return;
            }
            if (const std::shared_ptr<User> user = SessionProxy::instance().currentUser()) applyBalances(*user, reply);
            applyVip(reply);
            if (IPartyManager* party = IPartyManager::installed()) party->clearCurrentOfferOfProduct(productId);
            if (reply.has("status"))
                if (IPackSaleController* sales = IPackSaleController::installed()) sales->updateSaleStatus(reply.get("status"));
            // Done after the balances are applied, because a finished transaction is no longer
            // there to be confirmed again.
            if (const std::shared_ptr<IInAppPurchaseBridge> bridge = store()) bridge->finishTransaction(id);
            result->complete(reply);
        });
    return result;
}

// Needs both an item with a store id and a shop service; without either it fails with NO_VIP_ITEM
// before anything is charged. The purchase itself is left to the service.
FuturePtr ShopController::makeVipPurchase(const Value& item, const std::string& pageName, const std::string& source) {
    const VonoSubscriptionItemPtr subscription = item.as<VonoSubscriptionItem>();
    ShopService* service = Vono::shopService();
    if (!subscription || subscription->storeID().empty() || !service) {
        Logger::warn(std::string("VIP purchase refused: ") + (service ? "no VIP item" : "no shop service"));
        return Future::failed(Value(std::string(NO_VIP_ITEM)));
    }
    (void)pageName;
    (void)source;
    return service->subscribe(subscription)->mapResult([](const Either& outcome) {
        // The clock follows the own profile's VIP record, changed or not.
        if (const MyProfileSummaryPtr me = ProfileService::me()) {
            // Runs for a failed outcome as well, and the outcome is passed on unchanged, so the
            // caller still sees whether the subscription succeeded.
            ProfileService::updatedMe().dispatch(me);
            ProfileService::instance().saveMeData();
        }
        return outcome;
    });
}

FuturePtr ShopController::subscribeFromStore(const VonoSubscriptionItemPtr& item) {
    // The kind tells the bridge that this is a subscription; a null item becomes an empty id and
    // fails in buyFromStore.
    return buyFromStore(item ? item->storeID() : std::string(), "", "", nullptr, InAppProductKind::Subscription);
}

// Sends each transaction the store still holds as unfinished to the server again. The
// confirmations start one after another without waiting for answers, and they neither set the
// purchase flag nor show the loading screen. A failure is only logged, as the player started
// nothing that a popup could answer.
void ShopController::resumeUnfinishedPurchases() {
    const std::shared_ptr<IInAppPurchaseBridge> bridge = store();
    if (!bridge) return;
    for (const InAppTransaction& transaction : bridge->unfinishedTransactions())
        confirmTransaction(transaction)->onError([id = transaction.transactionId](const Value& error) {
            Logger::warn("Unfinished store purchase " + id + " not credited: " +
                            (error.isText() ? error.text() : Json::stringify(error)));
        });
}

}  // namespace qx
