/*
 * Builds the big-reward overlay for a card of coins by adding one keyed description line to the
 * texts its base class sets.
 */
#include "dailyBonus/views/CoinsDay7Overlay.h"

#include <utility>

#include "dailyBonus/DailyBonusTextUtils.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/TextField.h"
#include "ui/UIUtils.h"

namespace qx {

CoinsDay7Overlay::CoinsDay7Overlay(DailyBonusItemPtr item)
    : DailyBonus7Overlay(std::move(item), ClipLibrary::instance().create(LINKAGE_NAME), WithoutText{},
                         &DailyBonusTextUtils::writeTitleForItem) {
    // Called here because a virtual call made from the base constructor would not reach this
    // override.
    setupText();
}

void CoinsDay7Overlay::setupText() {
    DailyBonus7Overlay::setupText();
    setKey(field("description.textfield"), DESCRIPTION_KEY);
    // Even lines: its last word never alone under a long line.
    if (auto description = field("description.textfield")) UIUtils::wrapEvenly(*description);
}

}  // namespace qx
