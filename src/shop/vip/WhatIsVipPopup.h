#pragma once

#include "platform/display/MovieClip.h"
#include "ui/popups/BasePopup.h"

namespace qx {

// Explains what VIP brings: three headline features stacked as their texts wrap, and the other
// features below, whose font shrinks one step at a time (never below MIN_FONT_SIZE) until both
// blocks fit MAX_TEXT_HEIGHT. No buttons: the overlay and the back key close it.
class WhatIsVipPopup : public BasePopup {
public:
    static constexpr const char* LINKAGE_NAME = "popups_WhatsVIPPopup";
    static constexpr double MAX_TEXT_HEIGHT = 575;
    static constexpr double MIN_FONT_SIZE = 20;
    static constexpr double ITEM_MARGIN = 5;
    // The headline items and their keys, top first.
    static constexpr const char* FEATURE_ITEMS[] = {"unlimited", "challenge", "adFree"};
    static constexpr const char* FEATURE_KEYS[] = {"VIP_FEATURE_BEST_MATCH_UNLIMITED",
                                                   "VIP_FEATURE_CHALLENGE_PROFILE_UNLIMITED",
                                                   "VIP_FEATURE_TOTALLY_AD_FREE"};

    WhatIsVipPopup();

    // The view (null before the popup is first shown).
    const MovieClipPtr& clip() const { return _clip; }

protected:
    void addedToStage() override;

private:
    void setTexts();

    MovieClipPtr _clip;
};

}  // namespace qx
