/*
 * Hosts one VIP layout chosen at random and lends it the screen's behaviour. The first arrival on
 * the stage draws the type, builds the layout, then scales, adds and centres it and reports its
 * display. Later actions are passed on to the layout, which does the tracking, so nothing is
 * tracked before it exists.
 */
#include "shop/vip/VipInterstitial.h"

#include <algorithm>

#include "core/value/ClassName.h"
#include "platform/Random.h"
#include "shop/vip/FancyBecomeVipInterstitial.h"
#include "shop/vip/NGamesVipInterstitial.h"
#include "shop/vip/NoAdsVipInterstitial.h"
#include "shop/vip/UpgradeVipInterstitial.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(VipInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::VipInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(VipInterstitial);

namespace qx {

VipInterstitial::VipInterstitial(Value interstitial) : InterstitialScreen(std::move(interstitial)) {}

VipInterstitial::~VipInterstitial() = default;

int VipInterstitial::typeFor(double draw) {
    // Cuts [0, 1) into four equal parts: 0.2 gives 0 + 1 = 1, and 0.99 gives 3 + 1 = 4. The clamp
    // keeps a draw of exactly 1 at 4 instead of 5.
    return std::clamp(static_cast<int>(draw * VARIANT_COUNT) + 1, 1, VARIANT_COUNT);
}

std::shared_ptr<AbstractVipInterstitial> VipInterstitial::makeVariant(int type, const InterstitialPtr& interstitial) {
    switch (type) {
        case 2: return std::make_shared<NGamesVipInterstitial>(interstitial);
        case 3: return std::make_shared<NoAdsVipInterstitial>(interstitial);
        case 4: return std::make_shared<FancyBecomeVipInterstitial>(interstitial);
        default: return std::make_shared<UpgradeVipInterstitial>(interstitial);
    }
}

void VipInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    // A return to the display keeps the layout and reports no second display.
    if (_content) return;
    _type = typeFor(Random::current().nextDouble());
    _content = makeVariant(_type, interstitial);
    const double scale = UIUtils::scaleRatio > 0 ? UIUtils::scaleRatio : 1;
    _content->setScaleX(scale);
    _content->setScaleY(scale);
    // Index 0 puts the layout beneath the children already on the screen.
    addChildAt(_content, 0);
    // Comes after the scaling, because the centring uses the layout's scaled width and height.
    centreContent();
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoDisplay(PromoTypeTracking::INTERSTITIAL, _content->trackingId());
}

void VipInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    centreContent();
}

void VipInterstitial::centreContent() {
    if (!_content) return;
    _content->setX((UIUtils::stageWidth() - _content->width()) / 2);
    _content->setY((UIUtils::stageHeight() - _content->height()) / 2);
}

void VipInterstitial::trackAction(const std::optional<std::string>& promoRef, const std::string& promoAction) {
    if (_content) _content->trackAction(promoRef, promoAction);
}

void VipInterstitial::trackCancelAndClose() {
    // Tracked before onClose, while the layout is still there to report it.
    trackAction(std::nullopt, "close");
    onClose();
}

}  // namespace qx
