#include "party/logic/PartyTracking.h"

#include <cmath>

#include "core/sdk/Vono.h"
#include "core/value/Value.h"
#include "party/logic/Party.h"
#include "party/logic/PartyQuiz.h"
#include "party/logic/PartyRewardResult.h"
#include "party/logic/PartyService.h"
#include "platform/DeviceProfile.h"
#include "server/IPartyService.h"
#include "tracking/sdk/TrackingService.h"

namespace qx {

namespace {

// Without a tracking service the event is dropped silently, so callers need no check of their own.
void track(std::string_view name, Value data) {
    if (TrackingService* tracking = Vono::tracking()) tracking->trackEvent(std::string(name), std::move(data));
}

}  // namespace

void PartyTracking::roundStarted(const std::string& tournId, int speedster, int xpboost) {
    IPartyService* service = IPartyService::installed();
    track(ROUND_STARTED, Value::object({{"tournamentId", tournId},
                                        {"powerupSpeedster", speedster},
                                        {"powerupXpBoost", xpboost},
                                        {"userTournamentLevel", service ? service->getMyPartyLevel() : -1},
                                        {"platform_os", DeviceProfile::current().osText}}));
}

// leaderboardRank is the player's place in the whole party, while rank is the place passed in for
// this round. Elapsed seconds are rounded down to a whole number, so 42.9 is sent as 42.
void PartyTracking::roundPlayed(const PartyQuiz& quiz, int numCorr, int sc, int rank, double secElapsed, int numFreeze,
                                int numRemove2) {
    const PartyPtr& party = quiz.party();
    track(ROUND_PLAYED, Value::object({{"leaderboardRank", party ? party->myRank() : -1},
                                       {"playlistId", quiz.playlistId()},
                                       {"tournamentId", party ? party->id() : std::string()},
                                       {"numCorrect", numCorr},
                                       {"score", sc},
                                       {"rank", rank},
                                       {"secondsElapsed", static_cast<std::int64_t>(std::floor(secElapsed))},
                                       {"powerupFreeze", numFreeze},
                                       {"powerupRemove2", numRemove2}}));
}

// The party is looked up through the service rather than passed in. With no current party the id
// is the text "-1", unlike the empty id used by the round and reward events.
void PartyTracking::refillBought(int coins, int tix) {
    PartyService* service = PartyService::installed();
    PartyPtr party = service ? service->getMostCurrentEvent() : nullptr;
    track(TICKET_REFILL_BOUGHT, Value::object({{"tournamentId", party ? party->id() : std::string("-1")},
                                               {"coinCost", coins},
                                               {"ticketsBought", tix},
                                               {"leaderboardRank", party ? party->myRank() : -1}}));
}

void PartyTracking::collectReward(const PartyRewardResult& rslt) {
    const PartyPtr& party = rslt.party();
    const std::string partyId = party ? party->id() : std::string();
    const int rank = party ? party->myRank() : -1;
    // Party id and rank are read once above, so all events of one reward carry the same values.
    auto send = [&](std::string_view resource, int amount) {
        track(COLLECT_REWARD, Value::object({{"tournamentId", partyId},
                                             {"resource", resource},
                                             {"amount", amount},
                                             {"leaderboardRank", rank}}));
    };
    const std::pair<std::string_view, int> amounts[] = {{"coins", rslt.coins()},
                                                        {"powerUps", rslt.powerUps()},
                                                        {"vipDays", rslt.vipDays()},
                                                        {"xpBonus", rslt.xpBonus()},
                                                        {"tickets", rslt.tickets()}};
    // A reward of 50 coins and no tickets sends one event for coins with amount 50 and none for
    // tickets.
    for (const auto& [resource, amount] : amounts)
        if (amount > 0) send(resource, amount);
    // The badge's amount is how many times it has been earned, not a quantity granted now, and it
    // is sent without the check for being above 0.
    if (rslt.badge()) send("badge", rslt.badge()->timesEarned());
}

}  // namespace qx
