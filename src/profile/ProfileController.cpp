#include "profile/ProfileController.h"

namespace qx {

ProfileController::ProfileController() { IProfileController::install(this); }

ProfileController::~ProfileController() {
    if (IProfileController::installed() == this) IProfileController::install(nullptr);
}

FuturePtr ProfileController::fetchProfileDetails(const ProfileId&) { return Future::failed(Value("NOT_AVAILABLE")); }

void ProfileController::resetUserProfile() {}

FuturePtr ProfileController::validateUsername(const std::string&, bool) { return Future::failed(); }

FuturePtr ProfileController::checkAndUpdateUsername(const std::string&) { return Future::failed(); }

FuturePtr ProfileController::setUsername(const std::string&) { return Future::completed(); }

void ProfileController::handleUsernameValidationError(const std::string&) {}

}  // namespace qx
