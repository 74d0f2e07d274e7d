#pragma once

#include "platform/Lifetime.h"
#include "tracking/ITrackingServerAccess.h"

namespace qx {

// The analytics sink's way to the server side: requests through QXVonoServerRequest, the
// session's player id, the login controller's signals and the first own profile. The app entry
// installs it with the tracking hooks.
class TrackingServerAccess : public ITrackingServerAccess {
public:
    // Follows the login controller's signals from now on.
    TrackingServerAccess();
    TrackingServerAccess(const TrackingServerAccess&) = delete;
    TrackingServerAccess& operator=(const TrackingServerAccess&) = delete;

    FuturePtr call(const std::string& path, const Value& data) override;
    std::optional<std::string> getUserId() override;
    Signal<>& loggingIn() override { return _loggingIn; }
    Signal<const std::optional<std::string>&>& loggedIn() override { return _loggedIn; }
    Signal<>& loggingOut() override { return _loggingOut; }
    Signal<bool>& loggedOut() override { return _loggedOut; }
    FuturePtr onGotMe() override;

private:
    Signal<> _loggingIn;
    Signal<const std::optional<std::string>&> _loggedIn;
    Signal<> _loggingOut;
    Signal<bool> _loggedOut;
    Lifetime _lifetime;
};

}  // namespace qx
