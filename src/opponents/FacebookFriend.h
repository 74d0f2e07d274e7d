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
    const std::string& getFirstName() const { return _firstName; }
    const std::string& getLastName() const { return _lastName; }
    void setNames(std::string firstName, std::string lastName) {
        _firstName = std::move(firstName);
        _lastName = std::move(lastName);
    }
    // The first name, a space and the last name; challenges and invitations are matched to
    // friends by it.
    std::string getFullName() const { return _firstName + " " + _lastName; }
    // Whether the friend uses the app.
    bool getIsPlaying() const { return _isPlaying; }
    void setIsPlaying(bool value) { _isPlaying = value; }

private:
    std::string _facebookId;
    std::string _pictureURL;
    std::string _opponentId;
    std::string _firstName;
    std::string _lastName;
    bool _isPlaying = false;
};

using FacebookFriendPtr = std::shared_ptr<FacebookFriend>;

}  // namespace qx
