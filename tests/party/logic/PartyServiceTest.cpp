/*
 * Checks the static leaderboard comparators of PartyService and the way the service writes a
 * standing into a party held by Vono::store(). The property test has to put its Party into the
 * store first, because the service is given just an id. It then reads the results through its own
 * shared pointer, which works because the store holds that same object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "party/logic/Party.h"
#include "party/logic/PartyService.h"
#include "support/CoreFixture.h"

namespace qx {
namespace {

class PartyServiceTest : public test::CoreFixture {
protected:
    PartyService service;
};

TEST_F(PartyServiceTest, LeaderboardOrderIsAStrictOrdering) {
    // ann and annToo tie on score 500 and on the name without case, so the ids decide: "u1" sorts
    // before "u2".
    LeaderboardEntry ann("u2", "ann", "", 500, nullptr), annToo("u1", "Ann", "", 500, nullptr),
        bob("u3", "Bob", "", 500, nullptr), top("u4", "zed", "", 900, nullptr);
    EXPECT_TRUE(PartyService::sortByScore(top, ann)) << "the higher score first";
    EXPECT_TRUE(PartyService::sortByScore(ann, bob)) << "then by name ignoring case";
    EXPECT_TRUE(PartyService::sortByScore(annToo, ann)) << "then by user id";
    EXPECT_FALSE(PartyService::sortByScore(ann, annToo));
    EXPECT_FALSE(PartyService::sortByScore(ann, ann));

    // Many equal rows: a comparator that never says "equal" lets the sort run off the list.
    std::vector<LeaderboardEntry> rows(200, LeaderboardEntry("same", "Same", "", 10, nullptr));
    // Appended last, so the sort has to carry it past 200 mutually equal rows to reach the front.
    rows.push_back(top);
    std::sort(rows.begin(), rows.end(), PartyService::sortByScore);
    EXPECT_EQ(rows.front().userId(), "u4");

    EXPECT_EQ(PartyService::sortAlpha("abc", "ABD"), -1);
    // Ignoring case has to cover accented letters too, not just ASCII.
    EXPECT_EQ(PartyService::sortAlpha("Émile", "émile"), 0);
    EXPECT_EQ(PartyService::sortAlpha("b", "A"), 1);
}

TEST_F(PartyServiceTest, PartyPropertiesGoIntoTheStoredParty) {
    // An unknown id is passed over without creating a party.
    service.updatePartyProperties("missing", Value::object({{"myRank", 3}}));
    EXPECT_EQ(Vono::store().getModel<Party>("missing"), nullptr);

    auto party = std::make_shared<Party>("p1");
    party->updateWithObject(Value::object({{"myRank", 7}}));
    Vono::store().updateModel(party, true);
    int updates = 0;
    Lifetime owner;
    party->updated().add([&](const VonoModelPtr&) { ++updates; }, owner);

    // Five keys change here, yet the listener may hear just one update.
    service.updatePartyProperties("p1", Value::object({{"myRank", -1}, {"myScore", 4200}, {"roundsPlayed", 2},
                                                       {"paid", true}, {"myBucketId", "b1"}}));
    EXPECT_EQ(party->myRank(), -1) << "the service sets -1 too";
    EXPECT_EQ(party->myTotalScore(), 4200);
    EXPECT_EQ(party->roundsPlayed(), 2);
    EXPECT_TRUE(party->paid());
    EXPECT_EQ(party->myBucketId(), "b1");
    EXPECT_EQ(updates, 1) << "released at once";

    service.updatePartyProperties("p1", Value::object({{"myBucketId", "b2"}}));
    EXPECT_EQ(party->myBucketId(), "b1") << "a bucket once set stays";
}

}  // namespace
}  // namespace qx
