#pragma once

#include <memory>
#include <string>

#include "profile/screens/ProfileConfirmationPopup.h"

namespace qx {

// Asks before the opponent of a game is blocked: block or cancel; the overlay and the back key
// cancel.
class BlockUserPopup final : public ProfileConfirmationPopup {
public:
    BlockUserPopup(std::shared_ptr<PvPStatus> pvpStatus, std::string trackingName);
};

}  // namespace qx
