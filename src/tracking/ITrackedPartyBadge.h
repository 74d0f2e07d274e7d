#pragma once

#include <cstdint>
#include <string>

namespace qx {

// One of a player's PartyBadges as the tracking facade reads it.
class ITrackedPartyBadge {
public:
    virtual ~ITrackedPartyBadge() = default;

    // The badge id.
    virtual std::string genreId() const = 0;
    virtual std::int32_t timesEarned() const = 0;
    virtual std::string translatedDisplayName() const = 0;
    // 0 to 8.
    virtual std::int32_t badgeLevel() const = 0;
};

}  // namespace qx
