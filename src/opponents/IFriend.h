#pragma once

#include <string>

namespace qx {

// A friend as the friends lists and the home strip show it.
class IFriend {
public:
    virtual ~IFriend() = default;

    // The short display name.
    virtual std::string getPlayingName() const = 0;
    // The picture address.
    virtual const std::string& getPictureURL() const = 0;
    virtual const std::string& getFacebookId() const = 0;
    // Whether the friend uses the app.
    virtual bool getIsPlaying() const = 0;
    // Whether a challenge with the player exists.
    virtual bool getIsPlayingAgainstUser() const = 0;
    // Whether, in that challenge, the player waits for the friend.
    virtual bool getIsUserWaitingForHisTurn() const = 0;
    // The friend's user id in the game.
    virtual const std::string& getOpponentId() const = 0;
    virtual bool getIsVip() const = 0;
};

}  // namespace qx
