#pragma once

#include <memory>
#include <string>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/InstalledSlot.h"

namespace qx {

class ProfileId;
class PvPStatus;

// What the toolkit asks of the profile controller. The controller implements it and installs
// itself when it is created; until then no details are fetched.
class IProfileController {
public:
    virtual ~IProfileController() = default;

    // Fetches a player's full profile details and stores them in the profile-details cache;
    // fails when they cannot be had.
    virtual FuturePtr fetchProfileDetails(const ProfileId& profileId) = 0;

    // Shows the profile screen of that player with the challenge held for them and the extra
    // data; a missing id is ignored with a warning.
    virtual void showProfileFromId(const std::string& userId, const Value& extraUserData = {}) {
        (void)userId;
        (void)extraUserData;
    }
    // The online state and music compatibility of the profile's opponents, from the cache or the
    // server, handed to the current-opponents screen; the future of the fetch.
    virtual FuturePtr fetchOpponentDetailsProfile(const ProfileId& profileId) {
        (void)profileId;
        return Future::failed();
    }
    // Shows the profile of the game's opponent (by user id and Facebook id) with the game
    // attached.
    virtual void showProfileFromPvpStatus(const std::shared_ptr<PvPStatus>& pvpStatus, const Value& extraData = {}) {
        (void)pvpStatus, (void)extraData;
    }

    // Another player's playlist records, one UserPlaylistInfo reference per playlist, fetched
    // from the server; fails with the request's error.
    virtual FuturePtr getOpponentPlaylistInfos(const std::string& opponentId) {
        (void)opponentId;
        return Future::failed();
    }

    // Whether that player is online and when they last were (a ProfileDetailsOnline reference);
    // fails with the request's error.
    virtual FuturePtr fetchOnlineStatus(const std::string& opponentId) {
        (void)opponentId;
        return Future::failed();
    }

    // Hides the conversation with the game's opponent on the server; after the server's success
    // the erased notice.
    virtual void eraseChatWithProfile(const std::shared_ptr<PvPStatus>& pvpStatus) { (void)pvpStatus; }

    // Shows the signed-in player's own profile screen.
    virtual void showUserProfile() {}
    // Drops the cached profile details of the signed-in player.
    virtual void resetUserProfile() {}
    // Opens the edit-profile screen of the signed-in player.
    virtual void editUserProfile() {}
    // Asks the server to delete the signed-in player's account, under the loading screen; the
    // future completes with the server's confirmation and fails with its error.
    virtual FuturePtr deleteAccount() { return Future::failed(Value("no profile controller")); }
    // Writes the badge records into the signed-in player's cached profile details, when there
    // are any.
    virtual void updateBadges(const Value& records) { (void)records; }

    // Checks a username for the signed-in player: the local rule at once, with
    // checkAvailability also the server's availability check. Fails with the rule's code, the
    // server's error, or "ALREADY_TAKEN" for a name that begins with "tovak_".
    virtual FuturePtr validateUsername(const std::string& name, bool checkAvailability) = 0;
    // Checks the name locally, then under the loading screen its availability, and stores it;
    // shows the popup of a format failure. The future of the whole chain.
    virtual FuturePtr checkAndUpdateUsername(const std::string& name) = 0;
    // The installed one; null before it exists.
    static IProfileController* installed() { return InstalledSlot<IProfileController>::get(); }
    // Installs it (nullptr removes it).
    static void install(IProfileController* controller) { InstalledSlot<IProfileController>::set(controller); }
};

}  // namespace qx
