#pragma once

#include <functional>
#include <string>

#include "core/async/Future.h"
#include "platform/InstalledSlot.h"
#include "platform/Signal.h"

namespace qx {

// What server code asks of the social friends service. The higher class implements it and installs itself when it
// is created; until then these calls go nowhere.
class IFacebookUserService {
public:
    virtual ~IFacebookUserService() = default;

    // Fetches the friends who play and installs them in the session.
    virtual void refreshFriendsList() = 0;
    // Whether the own profile has a social-network id and the social session is open.
    virtual bool isFacebookUser() = 0;
    // The running fetch of the friends who play, or a new one (asking for the friends permission
    // first when needed); updates the friends list screen.
    virtual FuturePtr fetchFacebookFriendsDataIfNeeeded(std::function<void(const Value&)> callback, std::function<void()> closeCallback) = 0;
    // A future of the friend who does not play yet and has that full name (a FacebookFriend),
    // or of null.
    virtual FuturePtr getInvitableFacebookFriend(const std::string& facebookFullName) = 0;
    // A future of the player's own social-network data.
    virtual FuturePtr fetchCurrentUserInfo() = 0;
    // Dispatched after every refresh of the friends list.
    virtual Signal<>& friendsListRefreshed() = 0;

    // The installed one; null while the higher class does not exist.
    static IFacebookUserService* installed() { return InstalledSlot<IFacebookUserService>::get(); }
    // Installs it (nullptr removes it).
    static void install(IFacebookUserService* value) { InstalledSlot<IFacebookUserService>::set(value); }
};

}  // namespace qx
