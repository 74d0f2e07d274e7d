#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/popups/TwoButtonPopup.h"

namespace qx {

class PvPStatus;

// Asks the player to confirm ending a game. Yes runs the callback (the home layout) and then
// deletes the game; no, the overlay and the back key delete nothing. It sends no tracking of its
// own and lets go of the game once dismissed.
class DeleteUserConfirmationPopup final : public TwoButtonPopup {
public:
    static constexpr const char* TOP_GRAPHIC_FRAME = "trash";
    // The destructive-cancel look of the two-button view ("noElement") is its default.

    DeleteUserConfirmationPopup(std::shared_ptr<PvPStatus> pvpStatus, std::function<void()> onDeleteCallback = nullptr);

    // The opponent's name, as the text names them.
    const std::string& opponentName() const { return _opponentName; }
    // The game to delete; null once the popup has been dismissed.
    const std::shared_ptr<PvPStatus>& pvpStatus() const { return _pvpStatus; }

protected:
    void setTextFieldsAndResize() override;
    bool dismissPopup() override;

private:
    void onYes();

    std::string _opponentName;
    std::shared_ptr<PvPStatus> _pvpStatus;
    std::function<void()> _onDeleteCallback;
};

}  // namespace qx
