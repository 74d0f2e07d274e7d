/*
 * Works out the results of the week before the current one from the stored challenges and compares
 * its id with the one the player collected last. Nothing is cached or written here: each call
 * reads the challenges and the clock again.
 */
#include "localserver/WeeklyReset.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace qx::localserver {
namespace {

constexpr double WEEK = 7 * 86400;

}  // namespace

int weekIdOf(double seconds) {
    const std::time_t t = static_cast<std::time_t>(std::floor(seconds));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[16];
    // %G is the year the ISO week belongs to, not the calendar year: 30 December 2024 gives
    // 202501. %V has two digits, so later weeks have greater ids.
    std::strftime(text, sizeof text, "%G%V", &tm);
    return std::atoi(text);
}

ClosedWeek closedWeekOf(EndpointContext& c, const std::string& userId) {
    ClosedWeek week;
    // Seven days back falls in the previous ISO week on whatever weekday this runs.
    week.weekId = weekIdOf(c.nowSeconds() - WEEK);
    for (const auto& [id, challenge] : c.game.section("challenges").items()) {
        (void)id;
        const std::string a = challenge.value("aId", "");
        const std::string b = challenge.value("bId", "");
        if (a != userId && b != userId) continue;
        const std::string opponent = a == userId ? b : a;
        int mine = 0;
        int theirs = 0;
        int rounds = 0;
        for (const Json& round : challenge.value("rounds", Json::array())) {
            if (!round.contains("completedAt") || !round["completedAt"].is_number() ||
                weekIdOf(round["completedAt"].get<double>()) != week.weekId)
                continue;
            const Json scores = round.value("scores", Json::object());
            mine += scores.value(userId, 0);
            theirs += scores.value(opponent, 0);
            ++rounds;
        }
        if (rounds == 0) continue;
        week.matches += rounds;
        // One entry per challenge, so an opponent met in two challenges appears twice. A tie is
        // not a win.
        week.opponents.push_back(opponent);
        if (mine > theirs) week.won.push_back(opponent);
    }
    return week;
}

int collectedWeekOf(EndpointContext& c, const std::string& userId) {
    const Json& collected = c.game.section("weeklyCollected");
    return collected.is_object() ? collected.value(userId, 0) : 0;
}

bool weeklyResetDue(EndpointContext& c, const std::string& userId) {
    const ClosedWeek week = closedWeekOf(c, userId);
    // Relies on ids that grow with time; the 0 of a player who never collected is below them.
    return week.matches > 0 && collectedWeekOf(c, userId) < week.weekId;
}

int announcedResetWeek(EndpointContext& c) { return weekIdOf(c.nowSeconds() - WEEK); }

}  // namespace qx::localserver
