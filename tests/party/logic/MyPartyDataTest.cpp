/*
 * Checks the player's party data: the league a level belongs to, experience within a level and
 * between two copies, badges held, and badges won in the session. The experience tests set level,
 * total and progress directly through at() and read the derived numbers back. The session tests
 * first put raw badge records on the signed-in user, because a reported win is judged against
 * those records. The last tests check that the party service answers from one shared record and
 * that a summary update keeps the keys it does not mention.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "party/logic/MyPartyData.h"
#include "party/logic/PartyLeague.h"
#include "party/logic/PartyService.h"
#include "party/logic/PartySummary.h"
#include "server/SessionProxy.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

class MyPartyDataTest : public test::ServerFixture {
protected:
    // Party data at a level with the level's XP total and progress.
    static MyPartyDataPtr at(int level, int total, double progress) {
        // Progress is the fraction of the level's total already earned, not an amount: a total of
        // 200 at 0.5 means 100 XP.
        auto data = std::make_shared<MyPartyData>();
        data->changeProperty("_level", level);
        data->changeProperty("_nextLevelXPTotal", total);
        data->setCurrentProgress(progress);
        return data;
    }
    // The signed-in player's raw badge records.
    void badgeRecords(const Value& records) {
        // The records go to the shared session user, where party data finds them without being
        // handed them. They are keyed by genre.
        SessionProxy::instance().updateUser(Value::object({{"userId", "me"}, {"badges", records}}));
    }
    // The levels object maps a badge level, written as a string key, to how many of that level are
    // held: {"1", 2} is two badges of level 1.
    static Value record(int timesEarned, const Value& levels) {
        return Value::object({{"timesEarned", timesEarned}, {"levels", levels}});
    }
};

// The rows sit on both sides of each boundary: 5 and 6, 25 and 26, 50 and 51. Of the levels tried,
// only -1, the level of party data not yet filled, has no league; 0 and -5 still count as bronze.
TEST_F(MyPartyDataTest, LevelsGiveLeagues) {
    struct Case {
        int level;
        const PartyLeague* league;
    };
    for (const Case& c : std::vector<Case>{{5, &PartyLeague::BRONZE},
                                           {6, &PartyLeague::SILVER},
                                           {25, &PartyLeague::SILVER},
                                           {26, &PartyLeague::GOLD},
                                           {50, &PartyLeague::GOLD},
                                           {51, &PartyLeague::DIAMOND},
                                           {0, &PartyLeague::BRONZE},
                                           {-5, &PartyLeague::BRONZE},
                                           {-1, nullptr}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(PartyLeague::getLeague(c.level), c.league);
        EXPECT_EQ(at(c.level, 100, 0)->league(), c.league);
    }
    EXPECT_EQ(PartyLeague::getLeagueStartingAt(6), &PartyLeague::SILVER);
    EXPECT_EQ(PartyLeague::getLeagueStartingAt(51), &PartyLeague::DIAMOND);
    // Only the exact first level of a league matches: 7 is a silver level but does not start
    // silver. Level 1 gives null as well, so reaching bronze is not reported as a new league.
    EXPECT_EQ(PartyLeague::getLeagueStartingAt(7), nullptr);
    EXPECT_EQ(PartyLeague::getLeagueStartingAt(1), nullptr);
    // The two ends differ: the league before bronze is bronze itself, while the one after diamond
    // is null.
    EXPECT_EQ(PartyLeague::getPrevious(&PartyLeague::BRONZE), &PartyLeague::BRONZE);
    EXPECT_EQ(PartyLeague::getPrevious(&PartyLeague::DIAMOND), &PartyLeague::GOLD);
    EXPECT_EQ(PartyLeague::getPrevious(nullptr), nullptr);
    EXPECT_EQ(PartyLeague::getNext(&PartyLeague::GOLD), &PartyLeague::DIAMOND);
    EXPECT_EQ(PartyLeague::getNext(&PartyLeague::DIAMOND), nullptr);
    EXPECT_EQ(PartyLeague::SILVER.id(), "SILVER_LEAGUE");
    EXPECT_EQ(PartyLeague::GOLD.reward()->tickets(), 100);
    EXPECT_FALSE(PartyLeague::BRONZE.reward());
}

TEST_F(MyPartyDataTest, ExperienceWithinTheLevel) {
    MyPartyDataPtr data = at(3, 200, 0.5);
    EXPECT_EQ(data->currentXP(), 100);
    EXPECT_EQ(data->nextLevelXP(), 100);
    // 100 + 150 would be 250 of 200, so the result is held at one below the total, 199, and 1 XP
    // stays open.
    data->simulateAddXP(150);
    EXPECT_DOUBLE_EQ(data->currentProgress(), 199.0 / 200);
    EXPECT_EQ(data->currentXP(), 199) << "never the next level";
    EXPECT_EQ(data->nextLevelXP(), 1);
    EXPECT_EQ(at(3, 200, 0.333)->currentXP(), 66) << "rounded down";

    // Data that was never filled must answer every question without a total: level and remaining
    // XP read -1, current XP reads 0.
    MyPartyData empty;
    EXPECT_EQ(empty.level(), -1);
    EXPECT_EQ(empty.currentXP(), 0);
    EXPECT_EQ(empty.nextLevelXP(), -1);
    EXPECT_EQ(empty.league(), nullptr);
    empty.simulateAddXP(10);
    EXPECT_EQ(empty.currentProgress(), 0) << "no total to divide by";
}

TEST_F(MyPartyDataTest, ExperienceEarnedSinceAnOlderCopy) {
    MyPartyDataPtr before = at(4, 200, 0.9);
    EXPECT_EQ(at(5, 300, 0.1)->getXPEarnedSince(*before), 50) << "20 to finish level 4, then 30";
    // Within one level it is a plain difference: 190 - 180.
    EXPECT_EQ(at(4, 200, 0.95)->getXPEarnedSince(*before), 10);

    // The clone takes a different id, so it cannot be mistaken for the player's own record in the
    // store.
    MyPartyDataPtr copy = before->clone();
    EXPECT_EQ(copy->id(), MyPartyData::CLONE_ID);
    EXPECT_EQ(copy->currentXP(), 180);
    copy->setCurrentProgress(0.1);
    EXPECT_EQ(before->currentXP(), 180) << "the copy animates alone";
}

TEST_F(MyPartyDataTest, BadgesHeld) {
    auto data = std::make_shared<MyPartyData>();
    EXPECT_EQ(data->latestBadge(), nullptr);
    // The second argument is the badge level: rock at 2, pop at 5.
    data->updateBadgesData({std::make_shared<PartyBadge>("rock", 2, 10, 1), std::make_shared<PartyBadge>("pop", 5, 5, 2)});
    EXPECT_EQ(data->latestBadge()->genreId(), "rock");
    EXPECT_EQ(Vono::store().getModel<MyPartyData>(std::string(MyPartyData::ID)), data) << "handed to the store";
    EXPECT_FALSE(data->hasBadge("rock", 3));
    EXPECT_TRUE(data->hasBadge("rock", 2));
    // A genre that is not held fails even when level 0 is asked for.
    EXPECT_FALSE(data->hasBadge("jazz", 0));
    EXPECT_TRUE(data->hasBadges({}));
    // A higher badge meets a lower demand: pop is held at 5 and 4 is asked. Every badge in the
    // list has to be met, so the missing jazz fails the next check, while an empty list passes.
    EXPECT_TRUE(data->hasBadges({std::make_shared<PartyBadge>("pop", 4, 0)}));
    EXPECT_FALSE(data->hasBadges({std::make_shared<PartyBadge>("pop", 4, 0), std::make_shared<PartyBadge>("jazz", 1, 0)}));
    MyPartyDataPtr copy = data->clone();
    EXPECT_EQ(copy->badges().size(), 2u);
    // Emptying the clone's badges must neither put the clone in the store nor touch the list of
    // the original.
    copy->updateBadgesData({});
    EXPECT_EQ(Vono::store().getModel<MyPartyData>(std::string(MyPartyData::CLONE_ID)), nullptr) << "copies stay out";
    EXPECT_EQ(data->badges().size(), 2u);
}

TEST_F(MyPartyDataTest, BadgesWonThisSession) {
    // Each genre sets up one case: rock was earned once, pop has single badges at levels 1 and 2,
    // jazz has two of level 1, and soul was earned twice but holds only one.
    badgeRecords(Value::object({{"rock", record(1, Value::object({{"1", 1}}))},
                                {"pop", record(3, Value::object({{"1", 1}, {"2", 1}}))},
                                {"jazz", record(3, Value::object({{"1", 2}}))},
                                {"soul", record(2, Value::object({{"1", 1}}))}}));
    MyPartyData data;
    data.hasWonBadgeThisSession("blues");
    EXPECT_FALSE(data.hasObtainedANewBadgeThisSession()) << "not among the records";
    data.hasWonBadgeThisSession("rock");
    // Rock counts as newly obtained because its record says it was earned once; jazz, earned three
    // times, does not further down.
    EXPECT_TRUE(data.hasNewlyObtainedBadge("rock"));
    EXPECT_FALSE(data.canUpgradeABadgeInThisSession());
    data.hasWonBadgeThisSession("soul");
    EXPECT_FALSE(data.canUpgradeABadgeInThisSession()) << "one of level 1: nothing to merge";
    data.hasWonBadgeThisSession("pop", 3);
    EXPECT_FALSE(data.canUpgradeABadgeInThisSession()) << "level 3 is not held";
    // Wins add up within the session, so the two refusals before this one leave no upgrade behind,
    // and this win alone turns the answer to true.
    data.hasWonBadgeThisSession("pop", 2);
    EXPECT_TRUE(data.canUpgradeABadgeInThisSession());
    // Clearing empties both lists, which lets the jazz check below start from false.
    data.clearNewBadgesForThisSession();
    EXPECT_FALSE(data.hasObtainedANewBadgeThisSession());
    EXPECT_FALSE(data.canUpgradeABadgeInThisSession());
    data.hasWonBadgeThisSession("jazz");
    EXPECT_TRUE(data.canUpgradeABadgeInThisSession()) << "a level-1 win that leaves two of level 1";
    EXPECT_FALSE(data.hasNewlyObtainedBadge("jazz"));
    EXPECT_EQ(data.clone()->canUpgradeABadgeInThisSession(), false) << "the session lists are not copied";
}

TEST_F(MyPartyDataTest, TheServiceHoldsOnePartyDataRecord) {
    PartyService service;
    MyPartyDataPtr data = service.getMyPartyData();
    EXPECT_EQ(data->id(), MyPartyData::ID);
    EXPECT_EQ(service.getMyPartyData(), data);
    // The installed service answers from the same record as the local one, and -1 is the level
    // before any has been set.
    EXPECT_EQ(IPartyService::installed()->getMyPartyLevel(), -1);
    data->updateBadgesData({std::make_shared<PartyBadge>("rock", 1, 0, 1)});
    EXPECT_EQ(IPartyService::installed()->getMyLatestBadge()->genreId(), "rock");

    // The record has to be in place before the win is reported, because a win in a genre without a
    // record is ignored.
    badgeRecords(Value::object({{"rock", record(1, Value::object({{"1", 1}}))}}));
    IPartyService::installed()->hasWonBadgeThisSession("rock", 1);
    EXPECT_TRUE(data->hasNewlyObtainedBadge("rock"));
}

TEST_F(MyPartyDataTest, SummariesTakeThePresentKeys) {
    auto summary = std::make_shared<PartySummary>("p1");
    summary->updateWithObject(Value::object({{"startTime", 100}, {"endTime", 200}, {"badgeId", "rock"}, {"name", "Rock"}}));
    // The second update carries only a name; the times and the badge id must survive it.
    summary->updateWithObject(Value::object({{"name", "Rock night"}}));
    EXPECT_EQ(summary->startTime(), 100);
    EXPECT_EQ(summary->endTime(), 200);
    EXPECT_EQ(summary->badgeId(), "rock");
    EXPECT_EQ(summary->name(), "Rock night");
}

}  // namespace
}  // namespace qx
