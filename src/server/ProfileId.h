#pragma once

#include <optional>
#include <string>

#include "core/value/Value.h"

namespace qx {

// The profile to open: by player id, by social-network id, or both. Its object form is the body
// of the profile-details request.
class ProfileId {
public:
    ProfileId() = default;
    // From an object with the optional keys `profileId` and `profileFbId`.
    explicit ProfileId(const Value& object);

    // A profile id of that player id.
    static ProfileId createFromId(const std::string& id);

    // `profileId` and `profileFbId`, each only when set.
    Value toObject() const;

    const std::optional<std::string>& profileId() const { return _profileId; }
    const std::optional<std::string>& profileFbId() const { return _profileFbId; }
    // The player id.
    const std::optional<std::string>& getOpponentId() const { return _profileId; }
    // The social-network id.
    const std::optional<std::string>& getOpponentFacebookId() const { return _profileFbId; }
    // True when the player id is set and is the signed-in player's.
    bool getIsUserProfile() const;
    // True when the player id is the practice bot's.
    bool getIsBot() const;

private:
    std::optional<std::string> _profileId;
    std::optional<std::string> _profileFbId;
};

}  // namespace qx
