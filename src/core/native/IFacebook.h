#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"

namespace qx {

// The player's Facebook session and the Facebook features of the game. A login ends with at
// most one of its three callbacks: success, cancelled, or error with the error text.
class IFacebook {
public:
    using Callback = std::function<void()>;
    using ErrorCallback = std::function<void(const std::string&)>;
    using ResultCallback = std::function<void(const Value&)>;

    virtual ~IFacebook() = default;

    // Starts the Facebook SDK with the game's application id.
    virtual void initFacebook(const std::string& appId) = 0;
    // Whether an access token is present.
    virtual bool isLogIn() = 0;
    // The opposite of isLogIn.
    virtual bool isLogOut() = 0;
    // Asks the player to log in with the game's read permissions.
    virtual void loginWithFacebook(Callback successCallback, Callback cancelledCallback, ErrorCallback errorCallback) = 0;
    // The same flow, to link Facebook to an existing account.
    virtual void pairWithFacebook(Callback successCallback, Callback cancelledCallback, ErrorCallback errorCallback) = 0;
    // Closes the Facebook session.
    virtual void logout() = 0;
    // The access token; nothing without a session.
    virtual std::optional<std::string> getAccessToken() = 0;
    // Whether the token grants every permission named; false without a token.
    virtual bool hasPermissions(const std::vector<std::string>& permissions) = 0;
    // The player's own profile, with only the given fields when some are given.
    virtual void getMyUserInfo(ResultCallback callback, const std::optional<std::vector<std::string>>& fields = std::nullopt) = 0;
    // The profile of any Facebook user.
    virtual void getUserInfo(const std::string& facebookUserId, ResultCallback callback,
                             const std::optional<std::vector<std::string>>& fields = std::nullopt) = 0;
    // The player's friends (at most 1000); null when the query failed.
    virtual void getFriends(ResultCallback callback) = 0;
    // The friends who can be invited; null when the query failed.
    virtual void getInvitableFriends(ResultCallback callback) = 0;
    // Opens the game-request dialog for the recipients; nothing when there are none.
    virtual void inviteFriends(const std::string& message, const std::vector<std::string>& recipients = {},
                               ResultCallback callback = nullptr, const std::optional<std::string>& data = std::nullopt) = 0;
    // Deletes up to 20 of the player's pending requests from the game.
    virtual void deleteInvites() = 0;
    // Opens the link-sharing dialog.
    virtual void post(const std::string& name, const std::string& picture, const std::string& link,
                      const std::string& caption, const std::string& description,
                      const std::optional<std::string>& to = std::nullopt, ResultCallback callback = nullptr,
                      const std::string& message = "", const std::optional<std::string>& source = std::nullopt) = 0;
    // Whether the player is known to like the page.
    virtual bool isLikingPageOnFacebook(const std::string& pageId) = 0;
    // Asks for further read permissions; the callbacks follow the login rule.
    virtual void askReadPermissions(const std::vector<std::string>& permissions, Callback successCallback,
                                    Callback cancelledCallback, ErrorCallback errorCallback) = 0;

    // App events: the standard completed-registration event with its registration method.
    virtual void logCompletedRegistrationEvent(const std::string& registrationMethod) = 0;
    // The standard spent-credits event: the amount spent, the item's type and id.
    virtual void logSpentCreditsEvent(double totalValue, const std::string& contentType,
                                      const std::string& contentId) = 0;
    // The standard push-notification-opened event.
    virtual void logPushNotificationOpenEvent() = 0;
    // A custom event with text parameters (an object of texts; null for none).
    virtual void logAppEvent(const std::string& eventName, const Value& parameters = Value()) = 0;
};

}  // namespace qx
