#pragma once

#include <functional>

#include "core/value/Value.h"

namespace qx {

// The friends list that hands the tapped friend to its caller instead of starting a game.
class IFriendSelectorView {
public:
    // Receives the tapped friend (a FacebookFriend).
    using SelectionCallback = std::function<void(const Value& facebookFriend)>;

    virtual ~IFriendSelectorView() = default;

    // The friends to list, the callback of a tap and the one called after going back.
    virtual void setFriends(const Value& friendsArray, SelectionCallback selectionCallback,
                            std::function<void()> closeCallback) = 0;
};

}  // namespace qx
