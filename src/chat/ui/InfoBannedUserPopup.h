#pragma once

#include "ui/popups/TwoButtonPopup.h"

namespace qx {

// Tells the player that chat is disabled for them: "Contact Us" opens the help centre, "Close",
// the overlay and the back key only close it. It tracks nothing.
class InfoBannedUserPopup final : public TwoButtonPopup {
public:
    InfoBannedUserPopup();
};

}  // namespace qx
