#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/value/Value.h"

namespace qx {

class BadgeMetaData;
using BadgeMetaDataPtr = std::shared_ptr<const BadgeMetaData>;

// The server's description of one badge (one object of the config's `availableBadges`).
class BadgeMetaData {
public:
    // Reads `token`, `permanent`, `vip`, `event`, `partyBgColor` and `notificationAssetUrl`.
    explicit BadgeMetaData(const Value& data);

    // The badge id (`token`).
    const std::string& id() const { return _id; }
    // A permanent badge (`permanent`).
    bool isOriginal() const { return _isOriginal; }
    // A rare badge (`vip` truthy).
    bool isRare() const { return _isRare; }
    // The theme of a special event (`event` truthy) that is not rare.
    bool isHidden() const { return _isHidden; }
    // Neither permanent, hidden nor rare.
    bool isSubgenre() const { return !_isOriginal && !_isHidden && !_isRare; }
    // The party colour (`partyBgColor`); 0 when absent.
    std::uint32_t partyBgColor() const { return _partyBgColor; }
    // The icon of the party's push notifications (`notificationAssetUrl`); none when absent.
    const std::optional<std::string>& notificationAssetUrl() const { return _notificationAssetUrl; }

private:
    std::string _id;
    bool _isOriginal = false;
    bool _isRare = false;
    bool _isHidden = false;
    std::uint32_t _partyBgColor = 0;
    std::optional<std::string> _notificationAssetUrl;
};

}  // namespace qx
