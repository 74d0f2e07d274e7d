#pragma once

#include "core/async/Future.h"
#include "platform/InstalledSlot.h"

namespace qx {

// What server code asks of the social friends service. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class IFacebookUserService {
public:
    virtual ~IFacebookUserService() = default;

    // Fetches the friends who play and installs them in the session.
    virtual void refreshFriendsList() = 0;
    // Fetches the player's own social-network profile; fails when the fetch fails.
    virtual FuturePtr fetchCurrentUserInfo() = 0;

    // The installed one; null while the higher class does not exist.
    static IFacebookUserService* installed() { return InstalledSlot<IFacebookUserService>::get(); }
    // Installs it (nullptr removes it).
    static void install(IFacebookUserService* value) { InstalledSlot<IFacebookUserService>::set(value); }
};

}  // namespace qx
