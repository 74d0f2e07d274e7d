#pragma once

#include <string>

#include "ui/popups/OneButtonPopup.h"

namespace qx {

// Tells the player that the conversation with the opponent is erased. The button, the overlay
// and the back key close it.
class ChatErasedPopup final : public OneButtonPopup {
public:
    static constexpr const char* TOP_GRAPHIC_FRAME = "erase";

    ChatErasedPopup(const std::string& opponentName, std::string trackingName);

protected:
    void setTextFieldsAndResize() override;
};

}  // namespace qx
