#pragma once

#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx {

// Asks the player to confirm a new username. Its future completes on yes and fails on any
// other close.
class ConfirmUsernamePopUp : public TwoButtonPopup {
public:
    static constexpr const char* LINKAGE_NAME = "PopUpUsernameChanged";
    static constexpr const char* TRACKING_NAME = "confirm username";
    static constexpr const char* TOP_GRAPHIC_FRAME = "profilePic";

    ConfirmUsernamePopUp(TriggerFuturePtr future, std::string username);

    const std::string& username() const { return _username; }

protected:
    MovieClipPtr getView() override;
    void configurePopup() override;
    void setTextFieldsAndResize() override;
    bool dismissPopup() override;

private:
    std::string _username;
    TriggerFuturePtr _future;
};

}  // namespace qx
