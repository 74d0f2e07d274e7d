#pragma once

#include <string>
#include <vector>

#include "localserver/EndpointTable.h"

namespace qx::localserver {

// An instant's week id: ISO week-year x 100 + ISO week, of its UTC date.
int weekIdOf(double seconds);

// The player's results of the last closed week: the challenges with a round completed in it,
// counted per opponent, and the opponents the player out-scored over that week's rounds.
struct ClosedWeek {
    int weekId = 0;
    int matches = 0;
    std::vector<std::string> opponents;
    std::vector<std::string> won;
};
ClosedWeek closedWeekOf(EndpointContext& context, const std::string& userId);

// The closed week collected last by the player; 0 before the first collect.
int collectedWeekOf(EndpointContext& context, const std::string& userId);

// Whether the player has a closed week to collect: rounds played in it, not collected yet.
bool weeklyResetDue(EndpointContext& context, const std::string& userId);

// The refresh's "lastResetWeekId": the week of the last reset, the closed week. It grows once a
// week, which has the app look (get) whether that week waits to be collected.
int announcedResetWeek(EndpointContext& context);

}  // namespace qx::localserver
