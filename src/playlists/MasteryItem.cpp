/*
 * Keeps mastery progress and advances it point by point, without changing the level when the
 * remaining XP reaches 0.
 */
#include "playlists/MasteryItem.h"

#include <cmath>

#include "core/log/Logger.h"
#include "core/value/Value.h"

namespace qx {

// Rounds the increment to three decimals: 16.66667 becomes 16667.17, is cut to 16667 and stored as
// 16.667.
MasteryItem::MasteryItem(std::int32_t level, double completion, std::int32_t remainingValue, double increment)
    : _level(level),
      _completion(completion),
      _remainingValue(remainingValue),
      _increment(std::trunc(increment * 1000 + 0.5) / 1000) {}

void MasteryItem::doIncrement() {
    Logger::info("MasteryItem increment",
                 formatReal(_increment) + " " + formatReal(_completion) + " " + formatReal(_increment + _completion));
    _completion += _increment;
    if (_remainingValue != 0) --_remainingValue;
}

}  // namespace qx
