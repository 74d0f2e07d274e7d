#pragma once

#include <string>

#include "core/value/Value.h"

namespace qx {

// The player's server flags as the usage counters take them over; the flags controller's side
// implements it and installs it with UserCounterController::setFlagsAccess.
class IUserFlagsAccess {
public:
    virtual ~IUserFlagsAccess() = default;

    // Game.instance.getUser().getFlags(): the signed-in player's flags, an object from flag name
    // to value (empty when none); null without a signed-in player.
    virtual Value getFlags() = 0;
    // UserFlagsController.deleteFlag(name): removed from the player at once, deleted on the
    // server with the next batch.
    virtual void deleteFlag(const std::string& name) = 0;
};

}  // namespace qx
