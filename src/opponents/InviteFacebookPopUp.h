#pragma once

#include "platform/Connection.h"
#include "platform/display/MovieClip.h"
#include "ui/popups/BasePopup.h"

namespace qx {

// Tells a Facebook player that none of their Facebook friends plays yet and offers Facebook's
// dialog that invites friends who do not use the app.
class InviteFacebookPopUp : public BasePopup {
public:
    static constexpr const char* TRACKING_NAME = "invite facebook popup";
    static constexpr const char* LINKAGE_NAME = "NoFriendsPlayingFacebook";
    static constexpr const char* GRAPHIC_LOOK = "inviteFriend";

    InviteFacebookPopUp();

    // The view clip (null before the popup is first shown).
    const MovieClipPtr& clip() const { return _clip; }

protected:
    void addedToStage() override;
    // Drops the button's listener first.
    bool dismissPopup() override;

private:
    void onButtonClick();

    MovieClipPtr _clip;
    ScopedConnection _buttonClick;
};

}  // namespace qx
