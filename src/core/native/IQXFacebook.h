#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/async/Future.h"
#include "core/native/IFacebook.h"

namespace qx {

// The game's Facebook service: frictionless requests and the start of the Facebook SDK.
class IQXFacebook : public IFacebook {
public:
    // Opens the dialog that invites Facebook friends to the game.
    virtual void inviteFacebookFriends() = 0;
    // Sends a game request without a dialog to friends who allowed it.
    virtual void sendFrictionlessRequest(const std::string& message, const std::optional<std::string>& actionType = std::nullopt,
                                         const std::optional<std::string>& objectId = std::nullopt,
                                         const std::vector<std::string>& friendsArray = {},
                                         ResultCallback callback = nullptr) = 0;
    // Whether requests reach that friend without a dialog.
    virtual bool isFrictionlessRecipient(const std::string& facebookId) = 0;
    // Completes when the Facebook SDK has started.
    virtual FuturePtr initialized() = 0;

    // The start time of the login flow in progress, -1 when none.
    virtual double openOrReauthorizeSessionFlowInProgress() { return -1; }
    // Forgets the login flow in progress and its callbacks.
    virtual void clearOpenOrReauthorizeSessionCallbacks() {}
};

}  // namespace qx
