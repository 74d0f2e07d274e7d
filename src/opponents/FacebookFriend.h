#pragma once

#include <memory>
#include <string>

#include "core/value/Value.h"
#include "opponents/IFriend.h"
#include "platform/Object.h"

namespace qx {

class PvPStatus;

// One Facebook friend of the player, filled from a Graph friend object, with what the
// player's standing challenge with that friend says, if there is one. Texts not yet filled are
// empty.
class FacebookFriend : public Object, public IFriend {
public:
    // The letters a first name must start with to be listed alphabetically.
    static constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    explicit FacebookFriend(std::string facebookId = {}) : _facebookId(std::move(facebookId)) {}

    // IFriend.
    // The first name, a blank, the last name's first character and a full stop.
    std::string getPlayingName() const override;
    const std::string& getPictureURL() const override { return _pictureURL; }
    const std::string& getFacebookId() const override { return _facebookId; }
    bool getIsPlaying() const override { return _isPlaying; }
    bool getIsPlayingAgainstUser() const override { return _isPlayingAgainstUser; }
    bool getIsUserWaitingForHisTurn() const override { return _isWaitingForHisTurn; }
    const std::string& getOpponentId() const override { return _opponentId; }
    bool getIsVip() const override { return _isVip; }

    // Takes the object's `id`, `first_name` (its first character upper-cased), `last_name` and
    // `picture` (a text, or the `url` of its `data`) where present, and the playing flag.
    void fillWithFbData(const Value& data, bool isPlaying);
    // With a challenge: its opponent id, a challenge found, whether the player waits, the
    // opponent's VIP. Without one: no challenge found; the rest as it was.
    void fillWithPvpStatusData(const std::shared_ptr<PvPStatus>& pvpStatus);
    // Whether the first name starts with a letter of ALPHABET.
    bool startWithEnglishLetter() const;

    const std::string& getId() const { return _facebookId; }
    const std::string& getFirstName() const { return _firstName; }
    const std::string& getLastName() const { return _lastName; }
    // The first name, a space and the last name; challenges and invitations are matched to
    // friends by it.
    std::string getFullName() const { return _firstName + " " + _lastName; }

    void setPictureURL(std::string url) { _pictureURL = std::move(url); }
    void setOpponentId(std::string id) { _opponentId = std::move(id); }
    void setNames(std::string firstName, std::string lastName) {
        _firstName = std::move(firstName);
        _lastName = std::move(lastName);
    }
    void setIsPlaying(bool value) { _isPlaying = value; }

private:
    std::string _facebookId;
    std::string _pictureURL;
    std::string _opponentId;
    std::string _firstName;
    std::string _lastName;
    bool _isPlaying = false;
    bool _isPlayingAgainstUser = false;
    bool _isWaitingForHisTurn = false;
    bool _isVip = false;
};

using FacebookFriendPtr = std::shared_ptr<FacebookFriend>;

}  // namespace qx
