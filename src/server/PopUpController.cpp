#include "server/PopUpController.h"

namespace qx {

void PopUpController::showEmailValidationPopUp() {}

}  // namespace qx
