// The purchase of a bundle: the store's payment and crediting of the real-money path, then the
// bundle's power-ups and the end of the offer.
#include <memory>

#include "core/util/Balance.h"
#include "server/IGlobalPackController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/ShopController.h"

namespace qx {

FuturePtr ShopController::purchaseGlobalPack(const Value& globalPack, const std::string& pageName,
                                             const std::string& source, std::function<void()> onErrorComplete) {
    // The bundle's "items" win over its own keys, as the bundle model reads them.
    const Value& items = globalPack.get("items");
    const std::string productId = (items.has("productId") ? items : globalPack).get("productId").toText();
    return buyFromStore(productId, pageName, source, std::move(onErrorComplete))->map([](const Value& reply) {
        if (const auto powerups = Balance::read(reply, "powerups"); powerups && SessionProxy::exists())
            if (const std::shared_ptr<User> user = SessionProxy::instance().currentUser())
                user->updateAndCachePowerups(*powerups);
        if (IGlobalPackController* bundles = IGlobalPackController::installed()) bundles->clearCurrentOffer();
        return reply;
    });
}

}  // namespace qx
