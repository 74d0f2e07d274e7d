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
    // The friend's own picture address.
    const std::string& getPictureURL() const { return _pictureURL; }
    void setPictureURL(std::string url) { _pictureURL = std::move(url); }
    // The friend's player id when they play the game; else empty.
    const std::string& getOpponentId() const { return _opponentId; }
    void setOpponentId(std::string id) { _opponentId = std::move(id); }

private:
    std::string _facebookId;
    std::string _pictureURL;
    std::string _opponentId;
};

using FacebookFriendPtr = std::shared_ptr<FacebookFriend>;

}  // namespace qx
