#pragma once

#include "core/value/Value.h"
#include "platform/Signal.h"

namespace qx {

// The choice of several friends to invite.
class IFriendsSelectionScreen {
public:
    virtual ~IFriendsSelectionScreen() = default;

    virtual void loadFriends(const Value& friendsArray) = 0;
    // Dispatched with the selected friends and the whole list once the invitation is done.
    virtual Signal<Value, Value>& onSelectionDone() = 0;
};

}  // namespace qx
