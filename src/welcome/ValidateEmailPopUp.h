#pragma once

#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/display/MovieClip.h"
#include "ui/popups/BasePopup.h"
#include "welcome/PopUpValidateEmailResendEmailButton.h"

namespace qx {

// Reminds a player without a validated address to validate the pending one, with a coin reward
// line that is only shown (no balance changes). The resend button takes the player to the
// account settings; the overlay slides the popup out, the back key removes it at once.
class ValidateEmailPopUp final : public BasePopup {
public:
    static constexpr const char* LINKAGE_NAME = "popups_PopUpValidateEmail";
    static constexpr const char* TRACKING_NAME = "validate email";
    static constexpr const char* TOP_GRAPHIC_FRAME = "email";
    static constexpr int REWARD_COINS = 250;

    ValidateEmailPopUp();

    const MovieClipPtr& clip() const { return _clip; }
    PopUpValidateEmailResendEmailButton* resendButton() const { return _resendButton.get(); }
    // The height the top graphic adds above the view (design px).
    double topGraphicHeight() const { return _topGraphicHeight; }

protected:
    void addedToStage() override;

private:
    void configurePopup();
    void setTexts();
    void onResendClick();

    MovieClipPtr _clip;
    std::unique_ptr<PopUpValidateEmailResendEmailButton> _resendButton;
    double _topGraphicHeight = 0;
    ScopedConnection _resendClick;
    ScopedConnection _viewDown;
};

}  // namespace qx
