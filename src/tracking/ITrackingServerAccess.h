#pragma once

#include <optional>
#include <string>

#include "core/async/Future.h"
#include "core/value/Value.h"
#include "platform/Signal.h"

namespace qx {

// What the analytics sink needs of the server side, which implements it and is installed with
// the tracking hooks (TrackingService::installVonoHooks) at start-up.
class ITrackingServerAccess {
public:
    virtual ~ITrackingServerAccess() = default;

    // QXVonoServerRequest.call(path, data): posts the data to the server path with the common
    // fields; fails with the failure's text ("REQUEST_PURGED" for a purged request).
    virtual FuturePtr call(const std::string& path, const Value& data) = 0;
    // SessionProxy.getUserId(): the signed-in player's id; none while nobody is signed in.
    virtual std::optional<std::string> getUserId() = 0;
    // MobileAuthController.loggingIn: a login's start-data or token request begins.
    virtual Signal<>& loggingIn() = 0;
    // MobileAuthController.loggedIn(me): a login reply was processed; carries me's id.
    virtual Signal<const std::optional<std::string>&>& loggedIn() = 0;
    // MobileAuthController.loggingOut: first thing in logout, before the logout request.
    virtual Signal<>& loggingOut() = 0;
    // MobileAuthController.loggedOut(accountDeleted): the logout request completed or failed.
    virtual Signal<bool>& loggedOut() = 0;
    // ProfileService.onGotMe: the future current now, completed with the first own profile's
    // id (text, or null when the profile has none); never fails.
    virtual FuturePtr onGotMe() = 0;
};

}  // namespace qx
