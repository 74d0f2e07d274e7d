#pragma once

#include "platform/Connection.h"
#include "platform/display/MovieClip.h"
#include "ui/popups/BasePopup.h"

namespace qx {

// Tells the player that no bonus video can be watched now; its one button closes it.
class NoVideosAvailablePopUp final : public BasePopup {
public:
    static constexpr const char* TRACKING_NAME = "no videos available popup";
    static constexpr const char* LINKAGE_NAME = "PopUpNoAdsV2";

    NoVideosAvailablePopUp();

    // The view clip (null before the popup is first shown).
    const MovieClipPtr& clip() const { return _clip; }

protected:
    void addedToStage() override;
    bool dismissPopup() override;

private:
    MovieClipPtr _clip;
    ScopedConnection _buttonClick;
};

}  // namespace qx
