#pragma once

#include "server/AbstractController.h"

namespace qx {

// The reminder that asks a player without a validated address to validate one after a fixed
// number of games. Used through its static operation only.
class PopUpController : public AbstractController {
public:
    // Called each time the home screen is shown: when a player exists, its count of games since
    // the last prompt equals the limit exactly, it has no validated address, is not a dummy and
    // the device has no Facebook session, the count goes back to 0 (stored) and the
    // validate-e-mail popup shows.
    static void showEmailValidationPopUp();
};

}  // namespace qx
