/*
 * Writes the offer's information line and the labels of its two buttons over the base texts, then
 * wires the buttons.
 */
#include "dailyBonus/views/MasteryOfferOverlay.h"

#include <utility>

namespace qx {

MasteryOfferOverlay::MasteryOfferOverlay(DailyBonusItemPtr item) : DailyBonusOfferOverlay(std::move(item), LINKAGE_NAME) {
    setupText();
    wireButtons();
}

void MasteryOfferOverlay::setupText() {
    // Names DailyBonus7Overlay directly, so a setupText in the class between them would not run.
    DailyBonus7Overlay::setupText();
    setKey(field("infoText.textfield"), "MASTERY_OFFER_INFO");
    setKey(field("declineButton.textfield"), "VIP_OFFER_NORMAL_REWARD");
    setKey(field("acceptButton.textfield"), "VIP_OFFER_VIP_REWARD");
}

}  // namespace qx
