#pragma once

#include "core/value/Value.h"

namespace qx {

// The friends list screen, given the friends once they are fetched.
class IFriendsListView {
public:
    virtual ~IFriendsListView() = default;

    virtual void update(const Value& friendsArray) = 0;
};

}  // namespace qx
