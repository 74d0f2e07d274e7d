/*
 * Shows the VIP offer on a daily-bonus overlay and reports its display and the player's answer to
 * the tracker. The display is reported once per overlay, from the constructor, before the buttons
 * are wired, so it precedes an answer given through them.
 */
#include "dailyBonus/views/VipOfferOverlay.h"

#include <string>
#include <utility>

#include "server/SessionProxy.h"
#include "server/User.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"

namespace qx {

VipOfferOverlay::VipOfferOverlay(DailyBonusItemPtr item) : DailyBonusOfferOverlay(std::move(item), LINKAGE_NAME) {
    setupText();
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoDisplay(PromoTypeTracking::INTERSTITIAL, TRACKING_NAME);
    wireButtons();
}

std::string VipOfferOverlay::infoKeyForTier(int tier) { return "VIP_OFFER_INFO_" + std::to_string(tier < 0 ? 0 : tier + 1); }

void VipOfferOverlay::setupText() {
    DailyBonus7Overlay::setupText();
    const auto& user = SessionProxy::instance().currentUser();
    // With no user the tier counts as -1 and the key ends in 0. Tier 0 gives VIP_OFFER_INFO_1, so
    // the lowest real tier stays distinct from an unknown one.
    setKey(field("infoText.textfield"), infoKeyForTier(user ? user->masteryBonusTier() : -1));
    setKey(field("declineButton.textfield"), "VIP_OFFER_NORMAL_REWARD");
    setKey(field("acceptButton.textfield"), "VIP_OFFER_VIP_REWARD");
}

void VipOfferOverlay::onAnswer(bool accepted) {
    if (TrackerController* tracker = TrackerController::instance())
        tracker->promoAction(PromoTypeTracking::INTERSTITIAL, TRACKING_NAME, accepted ? "accept" : "decline");
}

}  // namespace qx
