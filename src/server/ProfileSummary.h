#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class ProfileSummary;
using ProfileSummaryPtr = std::shared_ptr<ProfileSummary>;

// The public profile of a player as the game server sends it. A key that is present replaces
// its field (a null clears it); an absent key leaves the field as it is.
class ProfileSummary : public Object {
public:
    ProfileSummary() = default;
    ~ProfileSummary() override = default;

    // Applies a server object.
    virtual void update(const Value& data);

    // The player id (`userId`; a number becomes its decimal text).
    const std::optional<std::string>& id() const { return _userId; }
    const std::optional<std::string>& facebookId() const { return _facebookId; }
    const std::optional<std::string>& firstName() const { return _firstName; }
    const std::optional<std::string>& lastName() const { return _lastName; }
    const std::optional<std::string>& pictureUrl() const { return _pictureUrl; }
    const std::optional<std::string>& username() const { return _username; }

protected:
    // The text of a present key (none for null); false when the key is absent.
    static bool readText(const Value& data, std::string_view key, std::optional<std::string>& field);

    std::optional<std::string> _facebookId;
    std::optional<std::string> _firstName;
    std::optional<std::string> _lastName;
    std::optional<std::string> _pictureUrl;
    std::optional<std::string> _userId;
    std::optional<std::string> _username;
};

}  // namespace qx
