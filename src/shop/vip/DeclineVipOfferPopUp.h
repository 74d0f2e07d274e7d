#pragma once

#include "platform/Connection.h"
#include "platform/display/MovieClip.h"
#include "ui/popups/BasePopup.h"

namespace qx {

// Asks a player who turned down the daily bonus's VIP offer to reconsider: "BECOME_VIP" opens
// the VIP tab over the current screen (tabs hidden), "GET_NORMAL_REWARD" closes. While it is
// shown a tap on the overlay does nothing; the back key still closes it. It closes at once,
// without the slide-out.
class DeclineVipOfferPopUp : public BasePopup {
public:
    static constexpr const char* LINKAGE_NAME = "PopUpVIPOnlyV2";
    static constexpr const char* TRACKING_NAME = "decline vip offer popup";

    DeclineVipOfferPopUp();

    const MovieClipPtr& clip() const { return _clip; }

protected:
    void addedToStage() override;
    // Overlay taps are ignored while the popup is shown.
    void trackCancelAndDismissPopup(Event* event = nullptr) override;
    bool dismissPopup() override;

private:
    void onYes();
    void onNo();

    MovieClipPtr _clip;
    ScopedConnection _yes;
    ScopedConnection _no;
};

}  // namespace qx
