#pragma once

#include <memory>
#include <string>

#include "core/async/TriggerFuture.h"
#include "core/value/Value.h"
#include "ui/popups/TwoButtonPopup.h"

namespace qx {

// Asks the player to confirm a typed address before it is linked. The future completes with the
// address on yes and fails with it on every other close (no, the overlay, the back key); it
// settles once, right after the popup's own removal, and never when the popup is displaced.
class ConfirmEmailPopUp final : public TwoButtonPopup {
public:
    static constexpr const char* TRACKING_NAME = "confirm email";
    static constexpr const char* TOP_GRAPHIC_FRAME = "email";
    static constexpr const char* ELEMENT_BELOW_FRAME = "elementBelow";

    // params: a list whose first item is the address (the screen manager's overlay may follow).
    ConfirmEmailPopUp(TriggerFuturePtr future, const Value& params);

    const std::string& email() const { return _email; }

protected:
    void configurePopup() override;
    void setTextFieldsAndResize() override;
    bool dismissPopup() override;

private:
    std::string _email;
    TriggerFuturePtr _future;
};

}  // namespace qx
