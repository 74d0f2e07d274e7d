/*
 * Writes the base texts and a thank-you line that takes no values, and on collapse names the text
 * parts for the base to handle.
 */
#include "dailyBonus/views/ThankYouBadgeOverlay.h"

#include <utility>

#include "dailyBonus/DailyBonusTextUtils.h"
#include "platform/clips/ClipLibrary.h"

namespace qx {

ThankYouBadgeOverlay::ThankYouBadgeOverlay(DailyBonusItemPtr item)
    : DailyBonus7Overlay(std::move(item), ClipLibrary::instance().create(LINKAGE_NAME), WithoutText{},
                         &DailyBonusTextUtils::writeTitleForItem) {
    // The base constructor could not reach this override through a virtual call, so the texts are
    // written once it has finished.
    setupText();
}

void ThankYouBadgeOverlay::setupText() {
    DailyBonus7Overlay::setupText();
    setKey(field("thankYouText.textfield"), THANK_YOU_KEY, {});
}

void ThankYouBadgeOverlay::collapse(std::function<void()> done, const DisplayObjectPtr& target) {
    collapseWith(std::move(done), target, {"title", "subtitle", "dayRewardText", "thankYouText"}, COLLAPSE_OFFSET_Y_SMALL,
                 "small");
}

}  // namespace qx
