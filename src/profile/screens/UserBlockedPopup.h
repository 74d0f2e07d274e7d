#pragma once

#include <functional>
#include <string>

#include "ui/popups/OneButtonPopup.h"

namespace qx {

// Tells the player that the opponent is blocked. Only the button runs the callback (at once,
// as the popup slides out); the overlay and the back key just close it.
class UserBlockedPopup final : public OneButtonPopup {
public:
    UserBlockedPopup(const std::string& opponentName, std::string trackingName, std::function<void()> clickCallback);

protected:
    void onButtonClick() override;

private:
    std::function<void()> _clickCallback;
};

}  // namespace qx
