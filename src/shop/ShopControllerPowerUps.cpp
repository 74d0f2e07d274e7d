// The shop controller's power-up purchase.

#include <memory>

#include "core/async/TriggerFuture.h"
#include "server/IPackSaleController.h"
#include "server/IPowerupPackController.h"
#include "server/ServerCallManager.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/ShopController.h"
#include "tracking/TrackerController.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Buys a power-up with the player's coins: a local balance check, the server call, then the reply
// written into the signed-in user, the power-up offers, the sale status and the tracker. The
// future named reply settles with the server's answer, while out, which the caller holds, settles
// only after those updates or the error handling.
constexpr const char* PURCHASE_ERROR_POPUP_TITLE = "PURCHASE_ERROR_POPUP_TITLE";
constexpr const char* PURCHASE_ERROR_POPUP_BODY = "PURCHASE_ERROR_POPUP_BODY";

}  // namespace

FuturePtr ShopController::makePowerUpPurchase(const Value& powerup, const std::string& pageName,
                                              const std::string& source) {
    const std::shared_ptr<User> user = SessionProxy::instance().currentUser();
    // A missing price counts as 0, so the balance check then stops only a caller with no user.
    const double price = powerup.get("price").toNumber(0);
    if (!user || user->cash() < price) {
        if (ScreenManager* manager = screens()) manager->showBuyCoinsPopUp(powerup);
        return Future::failed();
    }
    auto reply = std::make_shared<TriggerFuture>();
    ServerCallManager::instance().purchasePowerUp(
        Value::object({{"userId", user->getUserId()}, {"productId", powerup.get("productId")}}),
        ServerCallManager::futureToCallback(reply));
    auto out = std::make_shared<TriggerFuture>();
    const Guard alive = _lifetime.guard();
    reply->onResult([this, alive, out, powerup, pageName, source](const Either& result) {
        // The user is looked up again because the session may have changed while the call was
        // under way.
        const std::shared_ptr<User> buyer = SessionProxy::instance().currentUser();
        if (result.isRight() && result.getRight().has("cash") && buyer) {
            const Value& data = result.getRight();
            buyer->updateAndCacheCoins(static_cast<int>(data.get("cash").toInt()));
            // The present count is the fallback: with 7 power-ups held, a reply with only cash 40
            // sets the coins to 40 and leaves the count at 7.
            buyer->updateAndCachePowerups(static_cast<int>(data.get("powerup").toInt(buyer->powerups())));
            if (IPowerupPackController* offers = IPowerupPackController::installed()) offers->updatePack(data.get("powerupPack"));
            if (data.has("status"))
                if (IPackSaleController* sales = IPackSaleController::installed()) sales->updateSaleStatus(data.get("status"));
            if (TrackerController* tracker = TrackerController::instance())
                tracker->buyPowerUpsTransaction(pageName, static_cast<std::int32_t>(powerup.get("price").toInt()),
                                                static_cast<std::int32_t>(powerup.get("amount").toInt()),
                                                powerup.get("productId").toText(), source);
            out->complete(data);
            return;
        }
        const Value error = result.isLeft() ? result.getLeft() : result.getRight().get("error");
        // Only the popup uses the controller, so only it depends on the guard; out fails either
        // way, and the caller is not left waiting.
        if (!alive.expired()) showErrorPopup(PURCHASE_ERROR_POPUP_TITLE, PURCHASE_ERROR_POPUP_BODY);
        out->fail(error);
    });
    return out;
}

}  // namespace qx
