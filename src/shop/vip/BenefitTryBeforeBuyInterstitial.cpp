/*
 * Supplies the clip, text keys and shop target for a card whose building and button handling are
 * left to the base class.
 */
#include "shop/vip/BenefitTryBeforeBuyInterstitial.h"

#include <vector>

#include "core/value/ClassName.h"
#include "server/IShopController.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(BenefitTryBeforeBuyInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::BenefitTryBeforeBuyInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(BenefitTryBeforeBuyInterstitial);

namespace qx {

BenefitTryBeforeBuyInterstitial::BenefitTryBeforeBuyInterstitial(Value record)
    : BenefitInterstitial(std::move(record), {CLIP, "title", "TRY_BEFORE_BUY_TITLE", "description", "TRY_BEFORE_BUY_DESCRIPTION", "SEE_TRIALS_BTN"}) {
    // Made here, content() is set before the screen reaches the stage; onAddedToStage() keeps this
    // card and only then scales and fills it.
    makeCard();
}

std::function<void()> BenefitTryBeforeBuyInterstitial::target() const {
    return [] {
        if (IShopController* shop = IShopController::installed()) shop->openPlaylistShop(SOURCE);
    };
}

}  // namespace qx
