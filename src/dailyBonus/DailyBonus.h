#pragma once

#include <memory>

#include "core/value/Value.h"
#include "platform/Object.h"

namespace qx {

class DailyBonus;
using DailyBonusPtr = std::shared_ptr<DailyBonus>;

// The player's daily-bonus calendar, as the server sends it in the player object.
class DailyBonus : public Object {
public:
    // The calendar of a daily-bonus object.
    static DailyBonusPtr getFromObject(const Value& data);

    // The object's `lastUpdateDate`, or the device time when it has none; epoch seconds.
    double lastUpdateTimestamp() const { return _lastUpdateTimestamp; }
    // The object's `nextRewardDate`; epoch seconds.
    double nextRewardTimestamp() const { return _nextRewardTimestamp; }

private:
    double _lastUpdateTimestamp = 0;
    double _nextRewardTimestamp = 0;
};

}  // namespace qx
