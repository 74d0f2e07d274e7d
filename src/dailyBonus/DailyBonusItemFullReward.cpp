/*
 * Resolves the type and the amount of a card's reward separately, in the order override, VIP,
 * base, so overriding one leaves the other following the player's VIP state; an empty _vipType
 * switches off both VIP values.
 */
#include "dailyBonus/DailyBonusItemFullReward.h"

#include "server/IGameHost.h"

namespace qx {

bool DailyBonusItemFullReward::currentUserIsVip() {
    IGameHost* host = IGameHost::installed();
    return host && host->isCurrentUserVip();
}

std::string DailyBonusItemFullReward::type() const {
    if (!_overrideType.empty()) return _overrideType;
    if (!_vipType.empty() && currentUserIsVip()) return _vipType;
    return _baseType;
}

int DailyBonusItemFullReward::amount() const {
    if (_overrideAmount >= 0) return _overrideAmount;
    if (!_vipType.empty() && currentUserIsVip()) return _vipAmount;
    return _baseAmount;
}

}  // namespace qx
