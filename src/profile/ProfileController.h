#pragma once

#include <string>

#include "core/async/Future.h"
#include <memory>
#include "server/AbstractController.h"
#include "ui/IProfileController.h"

namespace qx {

// The profile controller: the signed-in player's username checks and change, and the cached
// profile details. The game object makes it ("profileController"); it installs itself as the
// toolkit's IProfileController while it lives.
class ProfileController : public AbstractController, public IProfileController {
public:
    // The prefix of names kept for the server's own accounts.
    static constexpr const char* RESERVED_TAKEN_PREFIX = "tovak_";

    ProfileController();
    ~ProfileController() override;
    ProfileController(const ProfileController&) = delete;
    ProfileController& operator=(const ProfileController&) = delete;

    FuturePtr fetchProfileDetails(const ProfileId& profileId) override;
    void resetUserProfile() override;
    void updateBadges(const Value& records) override;
    void showProfileFromId(const std::string& userId, const Value& extraUserData = {}) override;
    // The signed-in player's own profile screen; nothing when signed out.
    void showUserProfile() override;
    // Succeeds with the object keyed by opponent id ({online, musicCompatibility}) that the
    // current-opponents screen receives; fails on an error reply (nothing reaches the screen).
    FuturePtr fetchOpponentDetailsProfile(const ProfileId& profileId) override;
    FuturePtr getOpponentPlaylistInfos(const std::string& opponentId) override;

    // Opens the profile screen of the game's opponent with the game attached.
    void showProfileFromPvpStatus(const std::shared_ptr<PvPStatus>& pvpStatus, const Value& extraData = {}) override;

    FuturePtr validateUsername(const std::string& name, bool checkAvailability) override;
    FuturePtr checkAndUpdateUsername(const std::string& name) override;

private:
    // Posts the profile update of the new name; succeeds without a request when nothing changes.
    FuturePtr setUsername(const std::string& name);
    // Expires with the controller, for the steps of a chain still under way.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qx
