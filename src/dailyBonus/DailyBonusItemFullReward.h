#pragma once

#include <string>

#include "dailyBonus/DailyBonusItemReward.h"

namespace qx {

// The reward of a calendar card: the base reward for every player, the VIP reward for a player
// whose VIP is active, and an override set by a trade, a second pick, a doubling or a caller that
// freezes what is shown. The VIP state is asked at every read, so an open card follows it.
class DailyBonusItemFullReward final : public DailyBonusItemReward {
public:
    // The override type when set, else the VIP type for an active VIP, else the base type.
    std::string type() const override;
    // Fixes the type shown (an empty type clears the override).
    void setType(const std::string& type) override { _overrideType = type; }
    // The override amount when 0 or more, else the VIP amount for an active VIP with a VIP type,
    // else the base amount.
    int amount() const override;
    // Fixes the amount shown (-1 clears the override).
    void setAmount(int amount) override { _overrideAmount = amount; }
    bool isDouble() const override { return _double; }
    void setDouble(bool value) override { _double = value; }

    void setBaseType(const std::string& type) { _baseType = type; }
    void setBaseAmount(int amount) { _baseAmount = amount; }
    // An empty type: the card has no VIP reward.
    void setVipType(const std::string& type) { _vipType = type; }
    void setVipAmount(int amount) { _vipAmount = amount; }
    const std::string& vipType() const { return _vipType; }
    int vipAmount() const { return _vipAmount; }

private:
    // Game.isCurrentUserVip(), false while no game stands.
    static bool currentUserIsVip();

    std::string _overrideType;
    int _overrideAmount = -1;
    bool _double = false;
    std::string _baseType;
    int _baseAmount = 0;
    std::string _vipType;
    int _vipAmount = 0;
};

}  // namespace qx
