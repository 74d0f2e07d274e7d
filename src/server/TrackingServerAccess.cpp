/*
 * Bridges tracking code to the session, the profile and the login controller. The constructor
 * relays the controller's signals through this object's own ones, and the requests reshape results
 * into plain values: error text on failure, an id on success.
 */
#include "server/TrackingServerAccess.h"

#include "server/MobileAuthController.h"
#include "server/ProfileService.h"
#include "server/QXVonoServerRequest.h"
#include "server/ServerError.h"
#include "server/SessionProxy.h"

namespace qx {

namespace {

// The own profile's id: its text, or null when it has none.
Value idOf(const Value& profile) {
    auto me = profile.as<MyProfileSummary>();
    return me && me->id() ? Value(*me->id()) : Value();
}

}  // namespace

TrackingServerAccess::TrackingServerAccess() {
    MobileAuthController& auth = MobileAuthController::instance();
    // The handlers capture this, so they are tied to _lifetime, which is declared last and
    // therefore destroyed before the signals they dispatch.
    auth.loggingIn.add([this] { _loggingIn.dispatch(); }, _lifetime);
    auth.loggedIn.add(
        [this](const MyProfileSummaryPtr& me) {
            _loggedIn.dispatch(me ? me->id() : std::optional<std::string>());
        },
        _lifetime);
    auth.loggingOut.add([this] { _loggingOut.dispatch(); }, _lifetime);
    auth.loggedOut.add([this](bool didDeleteAccount) { _loggedOut.dispatch(didDeleteAccount); }, _lifetime);
}

FuturePtr TrackingServerAccess::call(const std::string& path, const Value& data) {
    // A failure keeps its Left side but carries the error's text; a success passes through
    // unchanged.
    return QXVonoServerRequest::call(path, data)->mapResult([](const Either& result) {
        return result.isLeft() ? Left(Value(ServerError::textOf(result.getLeft()))) : result;
    });
}

std::optional<std::string> TrackingServerAccess::getUserId() {
    // Asking makes no session: before one exists, the own profile is the signed-in player.
    std::optional<std::string> id;
    if (SessionProxy::exists())
        id = SessionProxy::instance().getUserId();
    else if (auto me = ProfileService::me())
        id = me->id();
    // An empty id counts as no player, so callers need a single test.
    if (id && id->empty()) return std::nullopt;
    return id;
}

FuturePtr TrackingServerAccess::onGotMe() {
    return ProfileService::instance().onGotMe()->map([](const Value& me) { return idOf(me); });
}

}  // namespace qx
