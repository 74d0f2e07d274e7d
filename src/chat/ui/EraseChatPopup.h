#pragma once

#include <memory>

#include "ui/popups/TwoButtonPopup.h"

namespace qx {

class PvPStatus;

// Asks before the conversation with a game's opponent is erased. Only a close through the erase
// button erases (through the profile controller, once the popup is gone); cancel, the overlay
// and the back key erase nothing.
class EraseChatPopup final : public TwoButtonPopup {
public:
    static constexpr const char* TOP_GRAPHIC_FRAME = "erase";

    explicit EraseChatPopup(std::shared_ptr<PvPStatus> pvpStatus);

    const std::shared_ptr<PvPStatus>& pvpStatus() const { return _pvpStatus; }

private:
    std::shared_ptr<PvPStatus> _pvpStatus;
};

}  // namespace qx
