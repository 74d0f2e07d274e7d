#pragma once

#include <functional>
#include <memory>

#include "platform/Signal.h"

namespace qx {

class User;

// The onboarding flow as the arrival events run it: set up (again) on every arrival, and
// signalling once it is complete.
class IFTUEFlow {
public:
    virtual ~IFTUEFlow() = default;

    // Sets the flow up, again only when the player's category changed since the last call.
    virtual void init() = 0;
    // Dispatched when the flow is complete.
    virtual Signal<>& ftueComplete() = 0;

    // Makes the flow for a player; installed by the flow's own subsystem.
    using Factory = std::function<std::unique_ptr<IFTUEFlow>(const std::shared_ptr<User>& user)>;
};

}  // namespace qx
