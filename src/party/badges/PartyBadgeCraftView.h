#pragma once

#include <memory>

#include "party/badges/PartyBadgeView.h"
#include "platform/Lifetime.h"

namespace qx {

// One level of the badge detail: a badge view on the level's "ribbonBadge" holder that also
// knows the level's "new" tag (always hidden) and its upgrade tag, which pulses while shown
// and counts a tap on it as a tap on the level.
class PartyBadgeCraftView : public PartyBadgeView {
public:
    PartyBadgeCraftView(std::shared_ptr<DisplayObjectContainer> container, DisplayObjectPtr newTag,
                        DisplayObjectPtr upgradeTag);
    ~PartyBadgeCraftView() override;

    // Hides the new tag; shows the upgrade tag (pulsing, tappable) only with canUpgrade.
    void setIndicator(bool isNew, bool canUpgrade);

    const DisplayObjectPtr& upgradeTag() const { return _upgradeTag; }

private:
    DisplayObjectPtr _newTag;
    DisplayObjectPtr _upgradeTag;
    Lifetime _tagTaps;
};

}  // namespace qx
