#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/popups/NButtonPopup.h"

namespace qx {

// Offers the ways this device has to send the player's invitation: a post on the player's
// Facebook wall (players with a Facebook id), a tweet, an e-mail and a text message (where the
// device can). A tap sounds, dismisses the popup, sends the invitation and tracks its button.
class InviteFriendPopUp : public NButtonPopup {
public:
    static constexpr const char* TRACKING_NAME = "invite friend";
    static constexpr const char* GRAPHIC_LOOK = "speaker";

    InviteFriendPopUp();

    // The buttons for the player and device now, in order.
    static std::vector<std::string> availableButtons();

protected:
    void onFacebookClick() override;
    void onTwitterClick() override;
    void onEmailClick() override;
    void onTextClick() override;

private:
    void onShareClick(const std::function<void()>& action, const std::string& reference);
};

}  // namespace qx
