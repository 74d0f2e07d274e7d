#pragma once

#include "platform/Connection.h"
#include "platform/display/MovieClip.h"
#include "ui/popups/BasePopup.h"

namespace qx {

// Asks a player who declined the mastery offer of a month's last card to think again: the
// streak boosts will be lost. Yes opens the VIP shop, no takes the normal reward; both, and the
// back key, close it. A tap outside it does nothing.
class DeclineMasteryOfferPopUp final : public BasePopup {
public:
    static constexpr const char* TRACKING_NAME = "decline mastery offer popup";
    static constexpr const char* LINKAGE_NAME = "PopUpVIPOnlyV2MM";

    DeclineMasteryOfferPopUp();

    // The view clip (null before the popup is first shown).
    const MovieClipPtr& clip() const { return _clip; }
    double topGraphicAddedHeight() const { return _topGraphicAddedHeight; }

protected:
    void addedToStage() override;
    bool dismissPopup() override;
    // The dimmed area outside keeps the popup.
    void trackCancelAndDismissPopup(Event* event = nullptr) override;

private:
    void writeButtonText(const char* button, const char* key);
    void onYes();

    MovieClipPtr _clip;
    double _topGraphicAddedHeight = 0;
    ScopedConnection _yesTap;
    ScopedConnection _noTap;
};

}  // namespace qx
