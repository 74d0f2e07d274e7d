#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/value/Value.h"
#include "party/badges/PartyBadge.h"
#include "platform/Object.h"
#include "shop/vip/VipData.h"

namespace qx {

class ProfileSummary;
using ProfileSummaryPtr = std::shared_ptr<ProfileSummary>;

// The public profile of a player as the game server sends it. A key that is present replaces
// its field (a null clears it); an absent key leaves the field as it is. The VIP record and the
// displayed badge, once set, are only ever replaced.
class ProfileSummary : public Object {
public:
    ProfileSummary() = default;
    ~ProfileSummary() override = default;

    // Applies a server object.
    virtual void update(const Value& data);
    // The stored form: the server keys that update reads, each text only when non-empty.
    virtual Value toObject() const;

    // The player id (`userId`; a number becomes its decimal text).
    const std::optional<std::string>& id() const { return _userId; }
    const std::optional<std::string>& birthdate() const { return _birthdate; }
    const std::optional<std::string>& description() const { return _description; }
    // The social-network id.
    const std::optional<std::string>& facebookId() const { return _facebookId; }
    const std::optional<std::string>& firstName() const { return _firstName; }
    const std::optional<std::string>& lastName() const { return _lastName; }
    const std::optional<std::string>& gender() const { return _gender; }
    // The location text the player chose.
    const std::optional<std::string>& location() const { return _location; }
    const std::optional<std::string>& locale() const { return _locale; }
    const std::optional<std::string>& pictureUrl() const { return _pictureUrl; }
    const std::optional<std::string>& username() const { return _username; }
    // The VIP record; null when none was sent.
    const VipDataPtr& vip() const { return _vip; }
    // Attaches a VIP record (null detaches it).
    void setVip(VipDataPtr vip) { _vip = std::move(vip); }
    // The displayed badge; null when none was sent complete.
    const PartyBadgePtr& displayBadge() const { return _displayBadge; }
    // Whether there is a VIP record and it says active.
    bool vipActive() const { return _vip && _vip->isActive(); }

    // The first name; else the last name; else the username; else "?".
    std::string shortName() const;
    // "first last" when both names are there; else shortName.
    std::string displayName() const;
    // "first L." when both names are there; else shortName.
    std::string anonName() const;

protected:
    // The text of a present key (none for null); false when the key is absent.
    static bool readText(const Value& data, std::string_view key, std::optional<std::string>& field);
    // Sets key to the text when it is non-empty.
    static void writeText(Value& out, std::string_view key, const std::optional<std::string>& field);

    std::optional<std::string> _description;
    std::optional<std::string> _facebookId;
    std::optional<std::string> _firstName;
    std::optional<std::string> _lastName;
    std::optional<std::string> _gender;
    std::optional<std::string> _location;
    std::optional<std::string> _pictureUrl;
    std::optional<std::string> _userId;
    std::optional<std::string> _username;
    PartyBadgePtr _displayBadge;

private:
    std::optional<std::string> _birthdate;
    std::optional<std::string> _locale;
    VipDataPtr _vip;
};

}  // namespace qx
