#pragma once

#include <cstdint>
#include <string>

namespace qx {

// A party reward PartyResource as the tracking facade reads it.
class ITrackedPartyResource {
public:
    virtual ~ITrackedPartyResource() = default;

    // "coins", "powerUps", "vipDays", "xpBonus", "tickets", "badge" or "none".
    virtual std::string type() const = 0;
    virtual std::int32_t amount() const = 0;
};

}  // namespace qx
