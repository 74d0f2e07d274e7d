#pragma once

#include <memory>
#include <string>

#include "platform/Object.h"

namespace qx {

// A social-network friend of the player.
class FacebookFriend : public Object {
public:
    explicit FacebookFriend(std::string facebookId = {}) : _facebookId(std::move(facebookId)) {}

    // The friend's social-network id.
    const std::string& getFacebookId() const { return _facebookId; }

private:
    std::string _facebookId;
};

using FacebookFriendPtr = std::shared_ptr<FacebookFriend>;

}  // namespace qx
