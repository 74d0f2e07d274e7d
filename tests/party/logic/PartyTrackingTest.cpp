/*
 * Checks which analytics records PartyTracking sends for rounds, ticket refills and collected
 * rewards. A test calls one of its functions and reads the records back by event name through
 * tracked(). The leaderboard rank comes from a party put into the shared model store and the
 * player's level from the service, so both have to be in place before the call. Where records are
 * compared as JSON text, the order of the fields counts as well as their values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "party/logic/PartyFixture.h"
#include "party/logic/PartyQuiz.h"
#include "party/logic/PartyRewardResult.h"
#include "party/logic/PartyService.h"
#include "party/logic/PartyTracking.h"
#include "support/FakePartyManager.h"

namespace qx {
namespace {

class PartyTrackingTest : public test::PartyFixture {
protected:
    // The fields of each record of the event, without the sink's stamps, as JSON texts.
    std::vector<std::string> events(const std::string& name) const {
        std::vector<std::string> out;
        for (Value record : tracked(name)) {
            Value fields = Value::object();
            // The remaining fields are copied in the order keys() gives them, which is the order
            // the expected texts have to follow.
            for (const std::string& key : record.keys())
                if (key != "eventName" && key != "eventTime" && key != "sessionId" && key != "userId")
                    fields.set(key, record.get(key));
            out.push_back(Json::stringify(fields));
        }
        return out;
    }
    // The store gets the same object that is returned. A call that is given only amounts, like
    // refillBought, finds its party there.
    PartyPtr storedParty(const std::string& id, int rank) {
        auto p = std::make_shared<Party>(id);
        p->updateWithObject(party(id, {{"myRank", rank}}));
        Vono::store().updateModel(p, true);
        return p;
    }

    test::FakePartyManager manager;
    PartyService service;
};

TEST_F(PartyTrackingTest, RoundsStartedAndPlayedCarryTheirFields) {
    // roundStarted takes no level: the 12 expected below as userTournamentLevel comes from here.
    service.processLevelAndXP(Value::object({{"level", 12}}));
    PartyTracking::roundStarted("p1", 1, 1);
    ASSERT_EQ(events("liveEventsRoundStarted").size(), 1u);
    const Value started = tracked("liveEventsRoundStarted")[0];
    EXPECT_EQ(started["tournamentId"].toText(), "p1");
    EXPECT_EQ(started["powerupSpeedster"].toInt(), 1);
    EXPECT_EQ(started["powerupXpBoost"].toInt(), 1);
    EXPECT_EQ(started["userTournamentLevel"].toInt(), 12);
    EXPECT_EQ(started["platform_os"].toText(), DeviceProfile::current().osText);

    // Two ranks that must not be mixed up: the party's myRank of 8 goes out as leaderboardRank,
    // the 2 passed to roundPlayed as rank.
    PartyQuiz quiz(storedParty("p1", 8), "pl-9", {}, {}, 40, Value::object());
    // The 73.9 seconds go out as 73: the fraction is cut off, not rounded.
    PartyTracking::roundPlayed(quiz, 7, 1850, 2, 73.9, 1, 2);
    EXPECT_EQ(events("liveEventsRoundPlayed"),
              std::vector<std::string>{"{\"leaderboardRank\":8,\"playlistId\":\"pl-9\",\"tournamentId\":\"p1\","
                                       "\"numCorrect\":7,\"score\":1850,\"rank\":2,\"secondsElapsed\":73,"
                                       "\"powerupFreeze\":1,\"powerupRemove2\":2}"});
}

TEST_F(PartyTrackingTest, ARefillNamesTheMostCurrentPartyOrNone) {
    // With no party stored the record is still sent, with the text "-1" as its id and the number
    // -1 as its rank.
    PartyTracking::refillBought(200, 5);
    storedParty("p1", 4);
    PartyTracking::refillBought(300, 10);
    EXPECT_EQ(events("liveEventsTicketRefillBought"),
              (std::vector<std::string>{
                  "{\"tournamentId\":\"-1\",\"coinCost\":200,\"ticketsBought\":5,\"leaderboardRank\":-1}",
                  "{\"tournamentId\":\"p1\",\"coinCost\":300,\"ticketsBought\":10,\"leaderboardRank\":4}"}));
}

TEST_F(PartyTrackingTest, ACollectedRewardSendsOneEventPerResourceCoinsFirstAndTheBadgeLast) {
    PartyPtr p = storedParty("p1", 3);
    struct Case {
        const char* name;
        PartyRewardResult result;
        std::vector<std::string> resources;
    };
    // The amounts stand in the order coins, power-ups, VIP days, XP bonus, tickets, as the case
    // "everything" shows with 1 to 5. An amount of 0 sends no record, and a badge counts as 1.
    const std::vector<Case> cases = {
        {"coins and a badge", PartyRewardResult(p, 500, 0, 0, 0, 0, std::make_shared<PartyBadge>("rock", 1, 0)),
         {"coins:500", "badge:1"}},
        {"only an XP bonus", PartyRewardResult(p, 0, 0, 0, 50), {"xpBonus:50"}},
        {"everything", PartyRewardResult(p, 1, 2, 3, 4, 5), {"coins:1", "powerUps:2", "vipDays:3", "xpBonus:4", "tickets:5"}},
        {"nothing", PartyRewardResult(p), {}},
    };
    // tracked() returns the records of the earlier cases too, so each case reads on from here: the
    // first adds two records, and the second starts at index 2.
    std::size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartyTracking::collectReward(c.result);
        std::vector<Value> records = tracked("liveEventsCollectReward");
        std::vector<std::string> resources;
        for (std::size_t i = seen; i < records.size(); ++i) {
            resources.push_back(records[i]["resource"].toText() + ":" + records[i]["amount"].toText());
            EXPECT_EQ(records[i]["tournamentId"].toText(), "p1");
            EXPECT_EQ(records[i]["leaderboardRank"].toInt(), 3);
        }
        seen = records.size();
        EXPECT_EQ(resources, c.resources);
    }
}

}  // namespace
}  // namespace qx
