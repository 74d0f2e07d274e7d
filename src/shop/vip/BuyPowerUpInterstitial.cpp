/*
 * Supplies the power-up card's texts and shop target, and changes two steps of the base: the title
 * is held to one line, and the click is tracked after the shop call instead of before closing.
 */
#include "shop/vip/BuyPowerUpInterstitial.h"

#include <vector>

#include "core/value/ClassName.h"
#include "platform/display/TextField.h"
#include "server/IShopController.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(BuyPowerUpInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::BuyPowerUpInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(BuyPowerUpInterstitial);

namespace qx {

BuyPowerUpInterstitial::BuyPowerUpInterstitial(Value record)
    : BenefitInterstitial(std::move(record), {CLIP, "title", "GET_MORE_POWER_UPS_TITLE", "description",
                                              "GET_MORE_POWER_UPS_DESCRIPTION", "GET_MORE_POWER_UPS_BTN"}) {}

void BuyPowerUpInterstitial::setTitle() {
    BenefitInterstitial::setTitle();
    // Follows the base's call so that the limit works on the text just set. _content is used
    // unchecked, so the card must be made first, as onAddedToStage() does.
    if (auto title = _content->getDescendantAs<TextField>("title")) UIUtils::limitTextFieldLineCount(title, 1);
}

void BuyPowerUpInterstitial::onButton() {
    const auto open = target();
    // Read before closing, which may end the screen; from there on only locals are used.
    const auto id = interstitialId();
    closeAndGoToHomeScreen();
    open();
    // After the shop has opened.
    if (TrackerController* tracker = TrackerController::instance(); tracker && id)
        tracker->promoAction(PromoTypeTracking::INTERSTITIAL, *id, "click");
}

std::function<void()> BuyPowerUpInterstitial::target() const {
    return [] {
        if (IShopController* shop = IShopController::installed()) shop->openPowerupShop(SOURCE);
    };
}

}  // namespace qx
