#include "dailyBonus/DailyBonus.h"

#include "core/util/TimeUtil.h"

namespace qx {

DailyBonusPtr DailyBonus::getFromObject(const Value& data) {
    auto bonus = std::make_shared<DailyBonus>();
    const Value& lastUpdate = data.get("lastUpdateDate");
    bonus->_lastUpdateTimestamp = lastUpdate.isNull() ? static_cast<double>(TimeUtil::getCurrentTimestampInSeconds())
                                                      : lastUpdate.toNumber();
    bonus->_nextRewardTimestamp = data.get("nextRewardDate").toNumber();
    return bonus;
}

}  // namespace qx
