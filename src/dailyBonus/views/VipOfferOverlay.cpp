#include "dailyBonus/views/VipOfferOverlay.h"

#include <string>
#include <utility>

#include "dailyBonus/DailyBonusTextUtils.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"
#include "ui/helpers/ButtonHelper.h"

namespace qx {

VipOfferOverlay::VipOfferOverlay(DailyBonusItemPtr item)
    : DailyBonus7Overlay(std::move(item), ClipLibrary::instance().create(LINKAGE_NAME), WithoutText{},
                         &DailyBonusTextUtils::writeTitleForItem) {
    setupText();
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoDisplay(PromoTypeTracking::INTERSTITIAL, TRACKING_NAME);
    if (auto a = animation(); a && a->totalFrames() >= ANIMATION_STOP_FRAME)
        a->addFrameScript(ANIMATION_STOP_FRAME - 1, [clip = a.get()] { clip->stop(); }, _life.guard());
    if (auto accept = part("acceptButton")) {
        ButtonHelper::setupButton(accept);
        _acceptTap = accept->addEventListener(MouseEvent::CLICK, [this] { onTap(true); }, _life);
    }
    if (auto decline = part("declineButton")) {
        ButtonHelper::setupAlphaButton(decline);
        _declineTap = decline->addEventListener(MouseEvent::CLICK, [this] { onTap(false); }, _life);
    }
}

std::string VipOfferOverlay::infoKeyForTier(int tier) { return "VIP_OFFER_INFO_" + std::to_string(tier < 0 ? 0 : tier + 1); }

void VipOfferOverlay::setupText() {
    DailyBonus7Overlay::setupText();
    const auto& user = SessionProxy::instance().currentUser();
    setKey(field("infoText.textfield"), infoKeyForTier(user ? user->masteryBonusTier() : -1));
    setKey(field("declineButton.textfield"), "VIP_OFFER_NORMAL_REWARD");
    setKey(field("acceptButton.textfield"), "VIP_OFFER_VIP_REWARD");
}

void VipOfferOverlay::onTap(bool accepted) {
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoAction(PromoTypeTracking::INTERSTITIAL, TRACKING_NAME, accepted ? "accept" : "decline");
    if (accepted)
        doneFuture->complete();
    else
        doneFuture->fail(Value("declined"));
}

void VipOfferOverlay::collapse(std::function<void()> done, const DisplayObjectPtr& target) {
    collapseWith(std::move(done), target, {"title", "subtitle", "dayRewardText"}, COLLAPSE_OFFSET_Y_SMALL, "small");
}

void VipOfferOverlay::onDone() {
    _acceptTap.disconnect();
    _declineTap.disconnect();
    DailyBonus7Overlay::onDone();
}

void VipOfferOverlay::destroy() {
    _acceptTap.disconnect();
    _declineTap.disconnect();
    DailyBonus7Overlay::destroy();
}

}  // namespace qx
