#pragma once

#include <string>
#include <string_view>

namespace qx {

class PartyQuiz;
class PartyRewardResult;

// The party mode's own analytics events: a round started and played, a ticket refill bought
// and each resource collected as a party reward.
class PartyTracking {
public:
    PartyTracking() = delete;

    static constexpr std::string_view ROUND_STARTED = "liveEventsRoundStarted";
    static constexpr std::string_view ROUND_PLAYED = "liveEventsRoundPlayed";
    static constexpr std::string_view TICKET_REFILL_BOUGHT = "liveEventsTicketRefillBought";
    static constexpr std::string_view COLLECT_REWARD = "liveEventsCollectReward";

    // The server started a round of the party; speedster and xpboost are 1 for each pre-game
    // boost the round carries, else 0.
    static void roundStarted(const std::string& tournId, int speedster, int xpboost);
    // The player passed the round's last question: right answers, final score, place among the
    // round's players, seconds from the first question, in-game power-ups used.
    static void roundPlayed(const PartyQuiz& quiz, int numCorr, int sc, int rank, double secElapsed, int numFreeze,
                            int numRemove2);
    // Tickets bought with coins.
    static void refillBought(int coins, int tix);
    // One event per resource of a collected reward: coins, power-ups, VIP days, XP bonus and
    // tickets when above 0, then the badge.
    static void collectReward(const PartyRewardResult& rslt);
};

}  // namespace qx
