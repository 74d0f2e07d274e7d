#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class User;
using UserPtr = std::shared_ptr<User>;
class MyProfileSummary;
class DailyBonus;
class UserPlaylistInfo;

// The signed-in player's game state as the client keeps it, filled key by key from the
// player object of the server's replies and of the stored player file.
class User : public Object {
public:
    // The storage key of the stored player.
    static constexpr std::string_view FILE_URI = "myobject72.file";

    User() = default;
    ~User() override = default;

    // The stored player: the object under FILE_URI when it holds `login`, `id` and `token`
    // (each set); null otherwise.
    static UserPtr getStoredUser();

    // Applies a player object: each key present replaces its field.
    virtual void updateWithObject(const Value& data);
    // Takes the summary's id, Facebook id and names; nothing for null.
    void updateWithProfileSummary(const std::shared_ptr<MyProfileSummary>& summary);

    const std::string& getUserId() const { return _id; }
    const std::string& getLogin() const { return _login; }
    const std::string& getEmail() const { return _email; }
    const std::string& getFacebookId() const { return _fuid; }
    const std::string& getFirstName() const { return _firstName; }
    const std::string& getLastName() const { return _lastName; }
    // The player's server auth token; empty when unknown.
    const std::string& serverToken() const { return _token; }
    // The daily-bonus calendar last accepted; null when the player holds none.
    const std::shared_ptr<DailyBonus>& getDailyBonus() const { return _dailyBonus; }
    // The player's record of a playlist, owned or not; null when there is none. With
    // createIfNotPresent a missing record is made ({level 0, not activated}), kept and returned.
    std::shared_ptr<UserPlaylistInfo> getUserPlaylistInfo(const std::string& id, bool createIfNotPresent = false);

private:
    std::string _login;
    std::string _email;
    std::string _id;
    std::string _fuid;
    std::string _firstName;
    std::string _lastName;
    std::string _token;
    std::shared_ptr<DailyBonus> _dailyBonus;
    // Every playlist record known, owned or not, by playlist id.
    std::map<std::string, std::shared_ptr<UserPlaylistInfo>, std::less<>> _allPlaylistInfoMap;
};

}  // namespace qx
