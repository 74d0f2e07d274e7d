#pragma once

#include <string>

#include "core/async/Future.h"
#include "platform/Lifetime.h"
#include "ui/IProfileController.h"

namespace qx {

// The profile controller: the signed-in player's username checks and change, and the cached
// profile details. The game object makes it ("profileController"); it installs itself as the
// toolkit's IProfileController while it lives.
class ProfileController : public IProfileController {
public:
    // The prefix of names kept for the server's own accounts.
    static constexpr const char* RESERVED_TAKEN_PREFIX = "tovak_";
    static constexpr const char* ALREADY_TAKEN = "ALREADY_TAKEN";

    ProfileController();
    ~ProfileController() override;
    ProfileController(const ProfileController&) = delete;
    ProfileController& operator=(const ProfileController&) = delete;

    FuturePtr fetchProfileDetails(const ProfileId& profileId) override;
    void resetUserProfile() override;

    FuturePtr validateUsername(const std::string& name, bool checkAvailability) override;
    FuturePtr checkAndUpdateUsername(const std::string& name) override;

private:
    // Posts the profile update of the new name; succeeds without a request when nothing changes.
    FuturePtr setUsername(const std::string& name);
    // The popup of a format failure; the loading screen goes in every case.
    void handleUsernameValidationError(const std::string& code);

    Lifetime _life;
};

}  // namespace qx
