#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "opponents/FacebookFriend.h"
#include "platform/Lifetime.h"
#include "platform/Signal.h"
#include "server/IFacebookUserService.h"

namespace qx {

class IQXFacebook;

// Turns the Facebook service into game data: the player's own Facebook data, the session's
// list of the friends who use the app, the friends who can be invited, and each friend's link
// to the player's standing challenges. The game object makes one for the app's life
// ("facebookUserService"); it installs itself as the server layer's IFacebookUserService.
class FacebookUserService final : public IFacebookUserService {
public:
    // How long the friends read may take.
    static constexpr double FRIENDS_READ_TIMEOUT_MS = 5000;
    // The wait before the invitable friends are read.
    static constexpr double INVITABLE_READ_DELAY_MS = 100;
    // The fields of the player's own Facebook data.
    static const std::vector<std::string> USER_INFO_FIELDS;

    FacebookUserService();
    ~FacebookUserService() override;
    FacebookUserService(const FacebookUserService&) = delete;
    FacebookUserService& operator=(const FacebookUserService&) = delete;

    // The service made last; null when none lives.
    static FacebookUserService* instance();

    // The player's own profile has a Facebook id and the Facebook session is open.
    bool isFacebookUser() override;
    // The player's Facebook user object; keeps its third_party_id, hands its currency to the
    // price book; fails with the reply's error, or "GENERIC_ERROR".
    FuturePtr fetchCurrentUserInfo() override;
    // The friends fetch of the friends screens, shared while it runs (a later caller's callbacks
    // are dropped): the friend permission when missing, the friends read, then the friend
    // screen that is current is handed the session's list with the callbacks. Fails only when
    // the permission step failed.
    FuturePtr fetchFacebookFriendsDataIfNeeeded(std::function<void(const Value&)> callback, std::function<void()> closeCallback) override;
    // The silent refresh of every session start: a failed future for a player who is not a
    // Facebook user or has not granted the friend permission; otherwise the friends read (its
    // future), the current friends linked to the challenges again at once, and callback.
    FuturePtr refreshFriendsList(std::function<void()> callback);
    void refreshFriendsList() override { refreshFriendsList(nullptr); }
    // The invitable friend of that full name (the first in reply order), or null.
    FuturePtr getInvitableFacebookFriend(const std::string& facebookFullName) override;
    // Dispatched each time the session's friends list was rebuilt from Facebook.
    Signal<>& friendsListRefreshed() override { return FRIENDS_LIST_REFRESHED; }
    Signal<> FRIENDS_LIST_REFRESHED;

    // New friends from the objects of a reply's data list, in order, each linked to its
    // challenge (which is marked as a challenge with a friend).
    static std::vector<FacebookFriendPtr> processFriendData(const Value& friendObjects, bool isPlaying);

private:
    static IQXFacebook* facebook();
    // The friends who use the app, raced against FRIENDS_READ_TIMEOUT_MS; succeeds with the
    // friends as a list of values.
    FuturePtr getFacebookFriends();
    // Rebuilds the session's list: the friends whose first name starts with an English letter
    // sorted by it, then the others in reply order; then FRIENDS_LIST_REFRESHED.
    void onFacebookFriendRefreshSuccess(const Value& friends);
    bool shouldAskPermissions(const std::vector<std::string>& permissions);
    FuturePtr askFacebookFriendPermissionsIfNecessary();
    FuturePtr fetchFacebookFriendsData(std::function<void(const Value&)> callback, std::function<void()> closeCallback);
    // Links each friend of the session's list to its challenge again.
    static void refreshFacebookFriendInfo();

    FuturePtr _currentFetch;
    Lifetime _lifetime;
};

}  // namespace qx
