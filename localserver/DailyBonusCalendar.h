#pragma once

#include <string>

#include "localserver/EndpointTable.h"

namespace qx::localserver {

// The player's daily-bonus calendar as the player object carries it ("dailyBonus"): the month's
// 28 cards with the claims made so far, the next reward and deadline times and the streak state.
Json dailyBonusOf(EndpointContext& context, const std::string& userId);
// When the player's next card becomes due, in whole seconds (the refresh's "dailySpinTimestamp");
// for a card due now, the last time it came due (within the last day).
std::int64_t nextDailyBonusTime(EndpointContext& context, const std::string& userId);

}  // namespace qx::localserver
