#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tracking/ITrackedPartyResource.h"

namespace qx {

// One reward item: its type, its amount and, for a badge, the badge's id.
class PartyResource : public ITrackedPartyResource {
public:
    static constexpr std::string_view COINS = "coins";
    static constexpr std::string_view POWERUPS = "powerUps";
    static constexpr std::string_view VIP_DAYS = "vipDays";
    static constexpr std::string_view XP_BONUS = "xpBonus";
    static constexpr std::string_view TICKETS = "tickets";
    static constexpr std::string_view BADGE = "badge";
    static constexpr std::string_view NONE = "none";

    PartyResource(std::string type, int amount, std::optional<std::string> badgeId = std::nullopt)
        : _type(std::move(type)), _amount(amount), _badgeId(std::move(badgeId)) {}

    std::string type() const override { return _type; }
    std::int32_t amount() const override { return _amount; }
    // The badge's id; none unless the item is a badge.
    const std::optional<std::string>& badgeId() const { return _badgeId; }
    // Whether the item is counted by its amount: false for a badge and for none.
    bool hasNumber() const { return _type != BADGE && _type != NONE; }

    friend bool operator==(const PartyResource& a, const PartyResource& b) {
        return a._type == b._type && a._amount == b._amount && a._badgeId == b._badgeId;
    }

private:
    std::string _type;
    int _amount;
    std::optional<std::string> _badgeId;
};

}  // namespace qx
