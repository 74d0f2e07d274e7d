/*
 * Drives a PartyService over fake HTTP, storage and clock, and checks how a party list gets from
 * the server into the store and how parties are then ordered and listed. A load posts a request,
 * merges the reply into the stored parties, keeps the reply in storage and raises the update
 * signals; for ten minutes later loads reuse that kept reply. The loading tests therefore move the
 * clock past 600 s whenever they need a second server reply. The ordering tests build parties
 * directly and pass them to the sort, or put them in the store and read the service's lists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/log/VonoLogger.h"
#include "party/logic/PartyFixture.h"
#include "party/logic/PartyService.h"
#include "shop/OffersProxy.h"
#include "support/FakePartyManager.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

// Gives each test a new service with no list loaded yet, and counts both update signals so that a
// test can tell a processed reply from one that changed nothing.
class PartyServiceLoadingTest : public test::PartyFixture {
protected:
    PartyServiceLoadingTest() {
        service.partiesUpdated.add([this] { ++partiesUpdated; }, owner);
        service.partySummariesUpdated.add([this] { ++summariesUpdated; }, owner);
    }

    // Loads the parties and answers the list request with reply; the load's outcome.
    FuturePtr load(const Value& reply) {
        // The request must be open before it can be answered. A load served from the kept reply
        // posts nothing and fails the check on the next line, so this helper suits only loads that
        // are expected to reach the server.
        FuturePtr loading = service.getParties();
        EXPECT_TRUE(respond("api/v3/party/current", reply));
        return loading;
    }
    // The kept reply as storage holds it.
    Value keptInStorage() {
        // Storage is given time to settle before the read, so that the object returned reflects
        // the latest patches to the reply.
        settleStorage();
        return storedObject("getParties");
    }

    // Members are destroyed in reverse order: owner goes before the service whose signals it was
    // registered with, and the manager outlives the service.
    test::FakePartyManager manager;
    PartyService service;
    Lifetime owner;
    int partiesUpdated = 0;
    int summariesUpdated = 0;
};

// Time runs from the first load at 0 s to 599 s, where the kept reply still serves, and on to 601
// s, where it no longer does.
TEST_F(PartyServiceLoadingTest, TheFirstLoadGoesToTheServerAndLaterOnesUseTheKeptReplyForTenMinutes) {
    // This reply from an earlier session names a party "old", so merging it by mistake would show
    // up in the stored ids as well as in the request count.
    Value old = partiesReply({{"old", party("old")}});
    old.set("_cachedVersion", 2);
    old.set("_cachedLocalTimestamp", NOW - 10);
    fakes.storage->storeObject("getParties", old);

    FuturePtr first = load(partiesReply({{"p1", party("p1")}}));
    EXPECT_EQ(requestsTo("api/v3/party/current"), 1) << "a kept reply 10 s old does not serve the first load";
    EXPECT_EQ(sent("api/v3/party/current", "currency"), "USD");
    EXPECT_EQ(sent("api/v3/party/current", "deviceType"), OffersProxy::getDeviceTypeForOffers());
    ASSERT_TRUE(first->isSuccess());
    EXPECT_EQ(first->result()->getRight().size(), 1u);
    EXPECT_EQ(storedIds(), Strings{"p1"});
    EXPECT_EQ(logged("CarouselController"), Strings{"CarouselController.updateCarouselViewsForParties"});
    EXPECT_EQ(requestsTo("api/v3/party/future"), 1) << "the summaries follow a server fetch";
    // The reply names one coming party, f1. With the already merged p1 that makes the two cached
    // summaries expected below.
    ASSERT_TRUE(respond("api/v3/party/future",
                        Value::object({{"shortEvent", Value::object({{"f1", Value::object({{"startTime", NOW + 500},
                                                                                           {"badgeId", "jazz"},
                                                                                           {"name", "Soon"}})}})}})));
    EXPECT_EQ(summariesUpdated, 1);
    EXPECT_EQ(service.getCachedPartySummaries().size(), 2u) << "the merged party has its summary too";
    EXPECT_EQ(partiesUpdated, 1);

    loop().advance(599'000);
    FuturePtr second = service.getParties();
    EXPECT_TRUE(second->isSuccess());
    EXPECT_EQ(requestsTo("api/v3/party/current"), 1) << "a second load within 600 s posts nothing";
    EXPECT_EQ(requestsTo("api/v3/party/future"), 1);
    EXPECT_EQ(logged("CarouselController").size(), 1u) << "nor does it touch the carousel";
    EXPECT_EQ(partiesUpdated, 2) << "the kept reply is processed again";
    EXPECT_EQ(summariesUpdated, 1);

    loop().advance(2'000);
    service.getParties();
    EXPECT_EQ(requestsTo("api/v3/party/current"), 2) << "after 600 s the server is asked again";
}

// The reply carries the same token that the request sends, so the search through the traced lines
// covers both directions.
TEST_F(PartyServiceLoadingTest, WithTheSdkTracingEverythingARequestNeverShowsTheAuthToken) {
    Strings traced;
    VonoLogger::setConsole([&](const std::string& line) { traced.push_back(line); });
    service.init();
    EXPECT_EQ(VonoLogger::traceLevel, VonoLogger::INFO);
    load(partiesReply({{"p1", party("p1")}}, {{"authToken", "token-42"}}));
    // These two checks prove that something was traced at all; with an empty trace the loop over
    // the lines would pass without testing anything.
    EXPECT_TRUE(std::any_of(traced.begin(), traced.end(), [](const std::string& line) {
        return line.find("SEND") != std::string::npos && line.find("api/v3/party/current") != std::string::npos;
    })) << "the request is traced";
    EXPECT_TRUE(std::any_of(traced.begin(), traced.end(),
                            [](const std::string& line) { return line.find("RESPONSE") != std::string::npos; }));
    for (const std::string& line : traced) EXPECT_EQ(line.find("token-42"), std::string::npos) << line;
    EXPECT_EQ(sent("api/v3/party/current", "authToken"), "token-42") << "the server still gets it";
}

// Of the four parties in the second reply two survive: "kept", and "rewarded", whose reward can
// still be claimed. "gone" is dropped because the new list no longer names it.
TEST_F(PartyServiceLoadingTest, TheMergeDropsGoneEndedUnplayedAndRewardlessPartiesAlsoFromTheKeptReply) {
    load(partiesReply({{"gone", party("gone")}, {"kept", party("kept")}}));
    ASSERT_EQ(storedIds(), (Strings{"gone", "kept"}));

    const Value ended = party("ended", {{"startTime", NOW - 7200}, {"endTime", NOW - 10}, {"myRank", -1}});
    // Rank 5 lies outside the reward range 1 to 3, so there is nothing to claim although
    // claimReward is set. The next party differs in its rank of 2, which falls inside the range
    // and keeps it.
    const Value rewardless = party("rewardless", {{"startTime", NOW - 9000}, {"endTime", NOW - 1000},
                                                  {"completeTime", NOW - 500}, {"myRank", 5}, {"claimReward", true},
                                                  {"rewards", Value::list({Value::object({{"fromRank", 1}, {"toRank", 3},
                                                                                          {"coins", 50}})})}});
    const Value rewarded = party("rewarded", {{"startTime", NOW - 9000}, {"endTime", NOW - 1000},
                                              {"completeTime", NOW - 500}, {"myRank", 2}, {"claimReward", true},
                                              {"rewards", Value::list({Value::object({{"fromRank", 1}, {"toRank", 3},
                                                                                      {"coins", 50}})})}});
    // The first reply must be older than 600 s, or the second load would reuse it and never see
    // the new list.
    loop().advance(601'000);
    FuturePtr second = load(partiesReply({{"kept", party("kept")}, {"ended", ended}, {"rewardless", rewardless},
                                          {"rewarded", rewarded}}));
    ASSERT_TRUE(second->isSuccess());
    EXPECT_EQ(storedIds(), (Strings{"kept", "rewarded"}));
    EXPECT_EQ(service.getPartiesWithRewardsToClaim().size(), 1u);
    EXPECT_TRUE(consoleHas("Party ended and I have no reward - must be misconfigured - partyId=rewardless, name=Party rewardless"));

    // Both clean-up collects are sent; their replies change nothing.
    std::vector<std::string> collected;
    for (const auto& c : http.sent)
        if (endsWith(c->request.url, "api/v3/party/collect"))
            collected.push_back(test::FakeHttpTransport::field(c->request, "eventId").value_or(""));
    std::sort(collected.begin(), collected.end());
    EXPECT_EQ(collected, (Strings{"ended", "rewardless"}));
    // The replies below carry 99999 coins and an empty event. Had they been processed like an
    // ordinary collect, the cash or the signal count would move.
    const int updates = partiesUpdated;
    // Each pass answers one open collect, and respond returns false once none is left, which ends
    // the loop.
    while (respond("api/v3/party/collect", Value::object({{"coins", 99999}, {"event", Value::object()}}))) {
    }
    EXPECT_EQ(proxy().currentUser()->cash(), 1000);
    EXPECT_EQ(partiesUpdated, updates);

    // The dropped parties must leave the kept reply too, because a load within the next ten
    // minutes processes it again and would bring them back.
    const Value kept = keptInStorage();
    EXPECT_EQ(kept.get("event").keys(), (Strings{"kept", "rewarded"}));
}

// A missing list is not the same as a list that leaves a party out: p1 stays here, while the merge
// above removes a party that a present list no longer names.
TEST_F(PartyServiceLoadingTest, AReplyWithoutAPartyListMergesAndRemovesNothing) {
    load(partiesReply({{"p1", party("p1")}}));
    loop().advance(601'000);
    FuturePtr second = load(Value::object({{"serverTimestamp", NOW}, {"coins", 1200}}));
    ASSERT_TRUE(second->isSuccess());
    EXPECT_EQ(storedIds(), Strings{"p1"});
    EXPECT_TRUE(consoleHas("a party list reply without \"event\""));
    EXPECT_EQ(proxy().currentUser()->cash(), 1200) << "the rest of the reply is applied";
    EXPECT_EQ(partiesUpdated, 2);
}

TEST_F(PartyServiceLoadingTest, AFailedLoadLeavesTheStoreAndSignalsAloneAndAPurgeFailsAWaitingLoad) {
    load(partiesReply({{"p1", party("p1")}}));
    loop().advance(601'000);
    FuturePtr failing = service.getParties();
    ASSERT_TRUE(respond("api/v3/party/current", Value::object({{"error", "SERVER_DOWN"}})));
    ASSERT_TRUE(failing->isFailure());
    EXPECT_EQ(ServerError::textOf(failing->result()->getLeft()), "SERVER_DOWN");
    EXPECT_EQ(storedIds(), Strings{"p1"});
    EXPECT_EQ(partiesUpdated, 1);
    EXPECT_TRUE(consoleHas("Error getting live events: SERVER_DOWN"));

    // The kept reply is still older than 600 s after the failure, so this load waits for the
    // server too and is open when clear is called.
    FuturePtr waiting = service.getParties();
    service.clear();
    ASSERT_TRUE(waiting->isFailure());
    EXPECT_EQ(waiting->result()->getLeft().toText(), "purged client cache");
    EXPECT_EQ(service.partiesUpdated.numListeners(), 0u) << "clear drops the listeners";
    settleStorage();
    EXPECT_TRUE(storedObject("getParties").isNull());
}

// Changes made between loads have to reach the kept reply as well as the live objects; otherwise
// reprocessing it within ten minutes would restore rank 7.
TEST_F(PartyServiceLoadingTest, PropertiesAndBalancesArePatchedIntoTheKeptReply) {
    load(partiesReply({{"p1", party("p1", {{"myRank", 7}})}}, {{"coins", 1000}, {"tickets", 5}}));

    service.updatePartyProperties("p1", Value::object({{"myRank", 3}, {"myScore", 4200}, {"myBucketId", "b9"}}));
    // An unknown party id is ignored: patching must not create an entry in the kept reply.
    service.updatePartyProperties("missing", Value::object({{"myRank", 1}}));
    proxy().currentUser()->updateAndCacheCoins(777);
    service.updatePowerupBalanceCache(12);

    const Value kept = keptInStorage();
    EXPECT_EQ(kept.get("event").get("p1").get("myRank").toInt(), 3);
    EXPECT_EQ(kept.get("event").get("p1").get("myScore").toInt(), 4200);
    EXPECT_EQ(kept.get("event").get("p1").get("myBucketId").toText(), "b9");
    EXPECT_FALSE(kept.get("event").has("missing"));
    EXPECT_EQ(kept.get("coins").toInt(), 777);
    EXPECT_FALSE(kept.has("powerUps")) << "only a balance the reply already has is patched";
    EXPECT_EQ(stored("p1")->myRank(), 3);
}

// --- The party order

class PartyOrderTest : public test::PartyFixture {
protected:
    // The name is set to the id so that ties decided by name can be read off the ids. The given
    // entries are applied last and can override any default. The party is not put in the store.
    static PartyPtr make(const std::string& id, std::initializer_list<ValueObject::Entry> data) {
        auto p = std::make_shared<Party>(id);
        Value object = party(id);
        object.set("name", id);
        for (const auto& [key, value] : data) object.set(key, value);
        p->updateWithObject(object);
        return p;
    }
};

// The input is arranged so that tied parties stand in the wrong order, which means that keeping
// the input order cannot pass. Rank 3 beats rank 5 despite 1 round against 9; within rank 3, two
// rounds beat one. With those equal, the "secret" badge or the earlier end comes first. Future
// parties go by start time, then by name.
TEST_F(PartyOrderTest, EndedThenCurrentThenFutureWithTheirTieBreaks) {
    const double now = NOW;
    PartyService::PartyList parties = {
        make("future-late", {{"startTime", now + 900}, {"endTime", now + 9000}}),
        make("future-b", {{"startTime", now + 100}, {"endTime", now + 9000}}),
        make("Future-a", {{"startTime", now + 100}, {"endTime", now + 9000}}),
        make("current-rank5", {{"myRank", 5}, {"roundsPlayed", 9}}),
        make("current-rank3-few", {{"myRank", 3}, {"roundsPlayed", 1}}),
        make("current-rank3-many", {{"myRank", 3}, {"roundsPlayed", 2}}),
        make("current-rank3-many-hidden", {{"myRank", 3}, {"roundsPlayed", 2}, {"badgeId", "secret"}}),
        make("current-rank3-few-ends-soon", {{"myRank", 3}, {"roundsPlayed", 1}, {"endTime", now + 60}}),
        make("waiting", {{"endTime", now - 10}, {"completeTime", now + 100}}),
        make("collect", {{"endTime", now - 900}, {"completeTime", now - 100}}),
    };
    EXPECT_EQ(idsOf(PartyService::sortParties(parties, now)),
              (Strings{"collect", "waiting", "current-rank3-many-hidden", "current-rank3-many",
                       "current-rank3-few-ends-soon", "current-rank3-few", "current-rank5", "Future-a", "future-b",
                       "future-late"}));

    // Ranks count only when both parties hold one; else the rounds played decide.
    PartyPtr unranked = make("unranked", {{"roundsPlayed", 4}});
    // Both calls pass the pair in the opposite order to the expected one. Against 4 unranked
    // rounds, the rank 5 party wins with 9 rounds and the rank 3 party loses with 1. The indexes
    // still fit because the first sort left the list itself unchanged.
    EXPECT_EQ(idsOf(PartyService::sortParties({unranked, parties[3]}, now)), (Strings{"current-rank5", "unranked"}));
    EXPECT_EQ(idsOf(PartyService::sortParties({parties[4], unranked}, now)), (Strings{"unranked", "current-rank3-few"}));
}

// A comparison that runs in a circle is not a strict weak ordering, and std::sort has undefined
// behaviour with one, including reads beyond the list. The sort must therefore cope with such
// input without losing or repeating an entry.
TEST_F(PartyOrderTest, RanksAndUnrankedPartiesInACycleSortWithinTheList) {
    // a before c by rank, c before b and b before a by rounds: no order holds all three.
    std::vector<PartyPtr> cycle = {make("a", {{"myRank", 1}, {"roundsPlayed", 1}}),
                                   make("b", {{"roundsPlayed", 2}}),
                                   make("c", {{"myRank", 3}, {"roundsPlayed", 3}})};
    PartyService::PartyList many;
    // Since 7 leaves remainder 1 when divided by 3, this repeats a, b, c and puts each party in
    // the list 100 times.
    for (int i = 0; i < 300; ++i) many.push_back(cycle[static_cast<std::size_t>((i * 7) % 3)]);
    PartyService::PartyList sorted = PartyService::sortParties(many, NOW);
    ASSERT_EQ(sorted.size(), many.size());
    // The counts are compared instead of the positions, as no order could satisfy all three pairs.
    for (const PartyPtr& p : cycle)
        EXPECT_EQ(std::count(sorted.begin(), sorted.end(), p), std::count(many.begin(), many.end(), p))
            << "every party is kept once per entry";
}

TEST_F(PartyOrderTest, ListsFollowTheRulesOfWhatIsShownPromotedAndOpen) {
    test::FakePartyManager manager;
    PartyService service;
    // The two special parties lie on either side of the promotion limit: one with 120 s left is
    // promoted, one with 119 s left is not, though both are displayed.
    for (auto& p : {make("vip", {{"requirements", Value::object({{"vipStatus", true}})}}),
                    make("plain", {}),
                    make("special-120", {{"badgeId", "secret"}, {"endTime", NOW + 120}}),
                    make("special-119", {{"badgeId", "secret"}, {"endTime", NOW + 119}}),
                    make("done", {{"endTime", NOW - 3000}, {"completeTime", NOW - 1800}, {"myRank", 4}})})
        Vono::store().updateModel(p, true);

    manager.roundsPlayed = 3;
    EXPECT_EQ(idsOf(service.getDisplayableParties()), (Strings{"special-119", "special-120", "plain"}))
        << "a player new to parties sees no VIP party; complete ones are never shown";
    // With 5 rounds played instead of 3 the VIP party joins the list, giving four; "done" is still
    // left out.
    manager.roundsPlayed = 5;
    EXPECT_EQ(service.getDisplayableParties().size(), 4u);
    EXPECT_EQ(idsOf(service.getSpecialBadgePartiesToPromote()), Strings{"special-120"});

    // The open parties follow the device clock: an hour behind, "done" is still open.
    TimeUtil::setServerTime(NOW + 3600);
    // At NOW - 3600 the device clock is 600 s before the end of "done" at NOW - 3000, while by the
    // server time set above that end is 6600 s past. Among the five parties it is also the one
    // created with a rank.
    loop().setEpochMs((NOW - 3600) * 1000);
    loop().advance(500);
    EXPECT_EQ(idsOf(service.getMyOpenParties()), Strings{"done"});
}

}  // namespace
}  // namespace qx
