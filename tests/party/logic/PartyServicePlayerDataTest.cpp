/*
 * Checks how PartyService takes in the player's own data: level and XP, coins and tickets, badges,
 * the party pack offer and the notification settings. A test hands a JSON value straight to a
 * service method, or lets the service post a request and answers it with respond, then reads the
 * result from the party data, the current user, the stored reply or the requests sent. State
 * builds up within a test, so the order of calls matters: a reward is paid only after an earlier
 * reply announced it, and a list is asked for again only once the kept reply has aged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "party/logic/PartyFixture.h"
#include "party/logic/PartyService.h"
#include "support/FakePartyManager.h"
#include "support/FakeTrackerGameAccess.h"
#include "tracking/TrackerController.h"

namespace qx {
namespace {

using Strings = std::vector<std::string>;

class PartyServicePlayerDataTest : public test::PartyFixture {
protected:
    // The first load of the parties, answered with reply.
    void loadParties(const Value& reply) {
        service.getParties();
        // An ASSERT in a helper leaves only the helper, so when this request is missing the test
        // still runs on. The reply to the future list is not asserted.
        ASSERT_TRUE(respond("api/v3/party/current", reply));
        respond("api/v3/party/future", Value::object());
    }
    // The extra entries are set after the defaults, so one with the same key replaces the default:
    // passing levelProgress 0.75 overrides the 0.5.
    static Value experience(int level, std::initializer_list<ValueObject::Entry> extra = {}) {
        Value e = Value::object({{"level", level}, {"levelProgress", 0.5}, {"nextLevelXP", 200}});
        for (const auto& [key, value] : extra) e.set(key, value);
        return e;
    }
    static Value nextReward(int coins, int tickets = 0) {
        return Value::object({{"coins", coins}, {"tickets", tickets}});
    }
    // The economic transactions tracked so far, as JSON texts.
    std::vector<std::string> transactions() const {
        // Kept as text so that a test can look for an amount without knowing how the record is
        // nested.
        std::vector<std::string> out;
        for (const Value& record : tracked("economicTransaction")) out.push_back(Json::stringify(record));
        return out;
    }

    // Declared before the service, so it is constructed first and destroyed last. Tests set its
    // roundsPlayed to make the player new to parties or not.
    test::FakePartyManager manager;
    PartyService service;
};

TEST_F(PartyServicePlayerDataTest, ALevelRewardIsHandedOutOnceWhenTheAnnouncedLevelIsReached) {
    std::vector<int> announced;
    Lifetime owner;
    // The listener writes into announced, which is declared before owner and so outlives the
    // lifetime the listener is tied to.
    service.gotLevelReward.add([&](const LevelRewardData& reward) { announced.push_back(reward.level()); }, owner);

    // A reply at level 4 announces the reward for level 5, so the 150 coins and 2 tickets are held
    // as the next reward and not paid yet.
    service.processLevelAndXP(experience(4, {{"nextLevelReward", nextReward(150, 2)}}));
    EXPECT_FALSE(service.claimLevelReward()) << "the first level after start-up pays nothing";
    EXPECT_TRUE(service.myDataInitialized()->isComplete());
    ASSERT_TRUE(service.getMyPartyData()->nextLevelReward());
    EXPECT_EQ(service.getMyPartyData()->nextLevelReward()->level(), 5);

    // Reaching 5 pays what the level-4 reply announced, 150 coins and 2 tickets. The 300 coins in
    // this reply belong to level 6.
    service.processLevelAndXP(experience(5, {{"nextLevelReward", nextReward(300)}}));
    auto reward = service.claimLevelReward();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->level(), 5);
    EXPECT_EQ(reward->coins(), 150);
    EXPECT_EQ(reward->tickets(), 2);
    EXPECT_FALSE(service.claimLevelReward()) << "handed out once";
    EXPECT_EQ(announced, std::vector<int>{5});
    EXPECT_FALSE(service.getMyPartyData()->nextLevelReward() == std::nullopt);

    service.processLevelAndXP(experience(6));
    EXPECT_FALSE(service.getMyPartyData()->nextLevelReward()) << "no next reward announced";

    // Only a change of level reads nextLevelReward. The progress is taken from this reply all the
    // same, going from 0.5 to 0.75.
    service.processLevelAndXP(experience(6, {{"nextLevelReward", nextReward(99)}, {"levelProgress", 0.75}}));
    EXPECT_FALSE(service.getMyPartyData()->nextLevelReward()) << "the same level does not read the next reward";
    EXPECT_DOUBLE_EQ(service.getMyPartyData()->currentProgress(), 0.75);
}

TEST_F(PartyServicePlayerDataTest, AJumpOfTwoLevelsGivesNoRewardAndForgetsTheWaitingOne) {
    // Level 3 announces 150 coins for level 4. The next reply reaches 4, which makes them
    // claimable, and announces 300 for level 5.
    service.processLevelAndXP(experience(3, {{"nextLevelReward", nextReward(150)}}));
    service.processLevelAndXP(experience(4, {{"nextLevelReward", nextReward(300)}}));
    // The level-4 reward waits; 4 to 6 passes the announced level 5.
    service.processLevelAndXP(experience(6));
    // Neither amount can be claimed: the 150 coins earned at level 4 are forgotten, and the 300
    // for level 5 are not paid because the level went from 4 straight to 6.
    EXPECT_FALSE(service.claimLevelReward());
}

TEST_F(PartyServicePlayerDataTest, ALeagueChangeWithTheCacheWritePurgesUnplayedPartiesAndReloads) {
    // The two parties differ only in myRank: a party with a rank counts as played, one without as
    // unplayed.
    loadParties(partiesReply({{"played", party("played", {{"myRank", 4}})}, {"unplayed", party("unplayed")}},
                             {{"experience", experience(5)}}));
    ASSERT_EQ(storedIds(), (Strings{"played", "unplayed"}));
    ASSERT_EQ(requestsTo("api/v3/party/current"), 1);

    // A party list reply is applied without the cache write: no purge, no reload.
    loop().advance(601'000);
    // The clock has moved 601 s, past the 600 s a reply is kept; without that step this call would
    // be met from the kept reply and post nothing.
    service.getParties();
    ASSERT_TRUE(respond("api/v3/party/current",
                        partiesReply({{"played", party("played", {{"myRank", 4}})}, {"unplayed", party("unplayed")}},
                                     {{"experience", experience(6)}})));
    EXPECT_EQ(storedIds(), (Strings{"played", "unplayed"}));
    // The second request is the one just answered, so the change from level 5 to 6 in its reply
    // has caused no third.
    EXPECT_EQ(requestsTo("api/v3/party/current"), 2);

    // A round's reply, applied with the write, that moves silver to gold.
    service.updateUserResources(Value::object({{"experience", experience(26)}, {"coins", 900}}));
    EXPECT_EQ(storedIds(), Strings{"played"}) << "the unplayed party goes";
    // No time has passed since the second reply, so this request cannot be explained by a kept
    // reply growing old.
    EXPECT_EQ(requestsTo("api/v3/party/current"), 3) << "and the list is loaded again past the kept reply";
    EXPECT_EQ(proxy().currentUser()->cash(), 900);

    service.updateUserResources(Value::object({{"experience", experience(27)}}));
    EXPECT_EQ(requestsTo("api/v3/party/current"), 3) << "a level within the league reloads nothing";
}

TEST_F(PartyServicePlayerDataTest, ResourcesWrittenWithTheCacheWriteReplaceTheKeptReplysKeys) {
    loadParties(partiesReply({{"p1", party("p1")}}, {{"coins", 10}, {"tickets", 1}}));
    // Tickets come in two shapes, a plain number as in the list reply above or an object with a
    // balance. The user's count is read from the balance here, 9.
    service.updateUserResources(Value::object({{"coins", 55}, {"powerUps", 7}, {"tickets", Value::object({{"balance", 9}})}}));
    EXPECT_EQ(proxy().currentUser()->powerups(), 7);
    EXPECT_EQ(proxy().currentUser()->tickets(), 9);
    // The stored reply is read only after pending storage work has settled; read earlier, it could
    // still show the old values.
    settleStorage();
    const Value kept = storedObject("getParties");
    EXPECT_EQ(kept.get("coins").toInt(), 55);
    // The list reply had no powerUps key, so the write adds keys as well as replacing them.
    EXPECT_EQ(kept.get("powerUps").toInt(), 7);
    // The tickets object is stored in the shape it came in, not reduced to the number 9.
    EXPECT_EQ(kept.get("tickets").get("balance").toInt(), 9);
}

TEST_F(PartyServicePlayerDataTest, BadgeRecordsGiveTheirHighestLevelAndOneWithoutLevelsIsSkipped) {
    // The values under levels are counts, and a level with count 0 is not held: rock has 1, 2 and
    // 3 with counts 1, 3 and 0, so its highest is 2. A record with no levels key, jazz, is skipped
    // with a console error, while an empty levels object, pop, still gives a badge at level 0.
    const Value records = Value::object({{"rock", Value::object({{"levels", Value::object({{"1", 1}, {"2", 3}, {"3", 0}})},
                                                                 {"timesEarned", 4},
                                                                 {"lastUpdatedTime", 1234}})},
                                         {"jazz", Value::object({{"timesEarned", 1}})},
                                         {"pop", Value::object({{"levels", Value::object()}, {"timesEarned", 0}})}});
    std::vector<PartyBadgePtr> badges = service.processBadges(records);
    ASSERT_EQ(badges.size(), 2u) << "the record after the bad one is still read";
    EXPECT_EQ(badges[0]->genreId(), "rock");
    EXPECT_EQ(badges[0]->badgeLevel(), 2);
    EXPECT_EQ(badges[0]->timesEarned(), 4);
    EXPECT_EQ(badges[0]->lastUpdated(), 1234);
    EXPECT_EQ(badges[1]->genreId(), "pop");
    EXPECT_EQ(badges[1]->badgeLevel(), 0);
    EXPECT_TRUE(consoleHas("#30112 :: ERROR_NO_LEVELS_ON_EARNED_BADGE"));
    EXPECT_TRUE(service.processBadges(Value::object()).empty());

    service.updateBadgesData(records, false);
    // The party data holds the two parsed badges, whereas the user keeps the raw records, with the
    // skipped jazz still among them.
    EXPECT_EQ(service.getMyPartyData()->badges().size(), 2u);
    EXPECT_EQ(proxy().currentUser()->badges(), records);
}

TEST_F(PartyServicePlayerDataTest, TheBadgeListAddsEveryOtherConfiguredBadgeAtLevelOne) {
    // The last argument is the number of times earned. It is above zero for both owned badges,
    // which is how the loop below tells them from the added ones.
    std::vector<PartyBadgePtr> owned = {std::make_shared<PartyBadge>("rock", 3, 0, 2),
                                        std::make_shared<PartyBadge>("unlisted", 1, 0, 1)};
    std::vector<PartyBadgePtr> list = service.getBadgeList(owned);
    // The owned rock takes the place of its built-in entry and adds nothing to the size. With 10
    // built-in ids the list would hold 12.
    EXPECT_EQ(list.size(), BadgeConfig::builtInIds().size() + 1 + 1) << "built-in, the visible server badge, unlisted";
    int placeholders = 0;
    for (const auto& badge : list) {
        EXPECT_NE(badge->genreId(), "secret") << "hidden badges only when asked";
        if (badge->timesEarned() == 0) {
            ++placeholders;
            EXPECT_EQ(badge->badgeLevel(), 1);
        }
    }
    // The two subtracted are the owned badges; the rest of the list must be placeholders at level
    // 1.
    EXPECT_EQ(placeholders, static_cast<int>(list.size()) - 2);
    // The order follows the translated display names, not the genre ids, so it can change with the
    // language.
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](const PartyBadgePtr& a, const PartyBadgePtr& b) {
        return a->translatedDisplayName() < b->translatedDisplayName();
    }));
    // Nothing is owned here, so the two above the built-in count are the server's badges: the
    // visible one and the hidden one, which the second argument lets in.
    EXPECT_EQ(service.getBadgeList({}, true).size(), BadgeConfig::builtInIds().size() + 2);
}

TEST_F(PartyServicePlayerDataTest, CraftingPostsTheLevelAppliesTheReplyAndTracksThePrice) {
    auto tracker = std::make_unique<TrackerController>(std::make_shared<test::FakeTrackerGameAccess>());
    loadParties(partiesReply({{"p1", party("p1")}}, {{"coins", 1000}, {"badges", Value::object({{"rock", 1}})}}));

    Strings outcome;
    // Both callbacks write to the same list, so comparing it with a single entry also proves that
    // just one of them ran, and ran once.
    auto craft = [&](int level) {
        service.upgradeBadge("rock", level, [&] { outcome.push_back("crafted"); },
                             [&](const Value& error) { outcome.push_back("error:" + ServerError::textOf(error)); });
    };
    const Value badges = Value::object({{"rock", Value::object({{"levels", Value::object({{"4", 1}})}, {"timesEarned", 5}})}});

    craft(3);
    EXPECT_EQ(sent("api/v3/me/badges/craft", "badgeId"), "rock");
    EXPECT_EQ(sent("api/v3/me/badges/craft", "badgeLevel"), "3");
    ASSERT_TRUE(respond("api/v3/me/badges/craft", Value::object({{"cash", 375}, {"badges", badges}})));
    EXPECT_EQ(outcome, Strings{"crafted"});
    EXPECT_EQ(proxy().currentUser()->cash(), 375);
    ASSERT_EQ(profiles.badgeUpdates.size(), 1u);
    EXPECT_EQ(profiles.badgeUpdates[0], badges);
    // The level comes from the badges in the reply, where it is 4, and not from the posted level
    // 3.
    EXPECT_EQ(service.getMyPartyData()->latestBadge()->badgeLevel(), 4);
    ASSERT_EQ(transactions().size(), 1u);
    // The tracked price of 625 agrees with the balance falling from 1000 to 375.
    EXPECT_NE(transactions()[0].find("625"), std::string::npos) << transactions()[0];
    settleStorage();
    // The reply names the balance cash, but the kept list reply stores it under coins, the key its
    // own balance came with.
    EXPECT_EQ(storedObject("getParties").get("coins").toInt(), 375);
    EXPECT_EQ(storedObject("getParties").get("badges"), badges);

    // A reply without the balance is a failure the popup hears of; the balance stays.
    outcome.clear();
    craft(3);
    ASSERT_TRUE(respond("api/v3/me/badges/craft", Value::object({{"badges", badges}})));
    EXPECT_EQ(outcome, Strings{"error:INVALID_REPLY"});
    EXPECT_EQ(proxy().currentUser()->cash(), 375);

    outcome.clear();
    craft(7);
    // The server's error text reaches the callback unchanged, so callers have to compare it with
    // this exact spelling.
    ASSERT_TRUE(respond("api/v3/me/badges/craft", Value::object({{"error", "NotEnoughtCash"}})));
    EXPECT_EQ(outcome, Strings{"error:NotEnoughtCash"});

    // A level without a price still posts; it is tracked at 0 with a warning.
    outcome.clear();
    craft(8);
    EXPECT_EQ(sent("api/v3/me/badges/craft", "badgeLevel"), "8");
    ASSERT_TRUE(respond("api/v3/me/badges/craft", Value::object({{"cash", 375}, {"badges", badges}})));
    EXPECT_EQ(outcome, Strings{"crafted"});
    // Two transactions after four crafts: the reply without a balance and the refused craft
    // tracked nothing.
    ASSERT_EQ(transactions().size(), 2u);
    EXPECT_NE(transactions()[1].find("\"amount\":0"), std::string::npos) << transactions()[1];
    EXPECT_TRUE(consoleHas("no crafting price for level 8"));
    EXPECT_EQ(PartyService::craftingPrices[6], 25000);
}

TEST_F(PartyServicePlayerDataTest, TheOfferIsHiddenFromNewPlayersClearedWhenExpiredAndKeptByAListWithoutOne) {
    const Value offer = Value::object({{"productId", "pack.1"}, {"offerExpiration", NOW + 3600}, {"price", 4.99},
                                       {"items", Value::object({{"tickets", 12}, {"powerUps", 3}})}});
    loadParties(partiesReply({{"p1", party("p1")}}, {{"currentOffer", offer}, {"experience", experience(3)}}));
    // A price that cannot be fetched is only logged; the offer is still held and is returned
    // further down.
    EXPECT_TRUE(clientLogHas("Couldn't get price for party pack: "));

    // The rule for new players is applied at each call. The offer is held all along, so raising
    // the rounds from 2 to 5 reveals it without another load.
    manager.roundsPlayed = 2;
    EXPECT_EQ(service.getCurrentOffer(), nullptr) << "2 rounds and level 3: new to parties";
    manager.roundsPlayed = 5;
    PartyPackOfferPtr held = service.getCurrentOffer();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->productId, "pack.1");
    EXPECT_EQ(held->tickets, 12);
    EXPECT_EQ(held->powerUps, 3);

    loop().advance(601'000);
    service.getParties();
    ASSERT_TRUE(respond("api/v3/party/current", partiesReply({{"p1", party("p1")}})));
    // The same pointer comes back, so the held offer was neither dropped nor built anew.
    EXPECT_EQ(service.getCurrentOffer(), held) << "a list without an offer keeps the held one";

    // One second past offerExpiration, which is NOW + 3600. The server time decides, with no new
    // reply needed.
    TimeUtil::setServerTime(NOW + 3601);
    EXPECT_EQ(service.getCurrentOffer(), nullptr) << "expired";
}

TEST_F(PartyServicePlayerDataTest, PartyPreferencesSetTheFlagAndPostTheNotifiedTypes) {
    proxy().currentUser()->addPartyTypeToNotify("jazz");
    FuturePtr sending = service.updatePartyTypesToNotifyAndDisplay();
    // The flag is set by the call itself, before any reply, and the failure further down comes too
    // late to affect this check.
    EXPECT_TRUE(proxy().currentUser()->hasFlag("partyTypesToDisplay"));
    EXPECT_EQ(sent("api/v3/me/update", "liveEventTypesToNotify"), "[\"jazz\"]");
    EXPECT_EQ(sent("api/v3/me/update", "userId"), "42");
    ASSERT_TRUE(respond("api/v3/me/update", Value::object({{"error", "DOWN"}})));
    EXPECT_TRUE(sending->isFailure());
    EXPECT_TRUE(consoleHas("Error updating userdata: DOWN"));

    // The display badge goes through the same endpoint with its own field, and the user's value is
    // read after the reply has been applied.
    FuturePtr display = service.updateDisplayBadge(std::make_shared<PartyBadge>("rock", 1, 0));
    EXPECT_EQ(sent("api/v3/me/update", "badgeId"), "rock");
    ASSERT_TRUE(respond("api/v3/me/update", Value::object({{"user", Value::object({{"displayBadgeId", "rock"}})}})));
    EXPECT_TRUE(display->isSuccess());
    EXPECT_EQ(proxy().currentUser()->displayBadgeId(), "rock");
}

TEST_F(PartyServicePlayerDataTest, NotifiedTypesGoOutOneUpdateAtATimeSoTheServerKeepsTheLastOnes) {
    // Updates on their way together may reach the server in either order: the next one waits
    // for the reply and carries the types of the last call; calls in between share it.
    const auto user = proxy().currentUser();
    // With nothing on its way this update is posted at once and carries the empty list, as no type
    // has been added yet.
    FuturePtr first = service.updatePartyTypesToNotifyAndDisplay();
    user->addPartyTypeToNotify("pop");
    FuturePtr second = service.updatePartyTypesToNotifyAndDisplay();
    user->addPartyTypeToNotify("rock");
    FuturePtr third = service.updatePartyTypesToNotifyAndDisplay();
    EXPECT_EQ(requestsTo("api/v3/me/update"), 1);
    EXPECT_EQ(sent("api/v3/me/update", "liveEventTypesToNotify"), "[]");

    // The first reply sets the player's types to the older list; the next update still carries
    // the last ones, and its reply sets them back.
    ASSERT_TRUE(respond("api/v3/me/update",
                        Value::object({{"user", Value::object({{"liveEventTypesToNotify", Value::list({})}})}})));
    EXPECT_TRUE(first->isSuccess());
    EXPECT_EQ(requestsTo("api/v3/me/update"), 2);
    // The list cannot be read from the user at sending time, because the first reply has just
    // emptied it there. It has to be kept from the last call, the third.
    EXPECT_EQ(sent("api/v3/me/update", "liveEventTypesToNotify"), "[\"pop\",\"rock\"]");
    EXPECT_FALSE(second->isComplete());
    ASSERT_TRUE(respond("api/v3/me/update",
                        Value::object({{"user", Value::object({{"liveEventTypesToNotify", Value::list({"pop", "rock"})}})}})));
    EXPECT_TRUE(second->isSuccess());
    EXPECT_TRUE(third->isSuccess());
    // One post completed both futures: the second and third calls were merged while the first was
    // on its way.
    EXPECT_EQ(requestsTo("api/v3/me/update"), 2);
    EXPECT_EQ(user->partyTypesToNotify(), (std::vector<std::string>{"pop", "rock"}));

    // A failed update lets the next one go; with none on its way an update goes at once.
    FuturePtr failing = service.updatePartyTypesToNotifyAndDisplay();
    FuturePtr after = service.updatePartyTypesToNotifyAndDisplay();
    ASSERT_TRUE(respond("api/v3/me/update", Value::object({{"error", "DOWN"}})));
    EXPECT_TRUE(failing->isFailure());
    // Request 3 was the failing one; request 4 is the update held behind it, released by the
    // failure.
    EXPECT_EQ(requestsTo("api/v3/me/update"), 4);
    ASSERT_TRUE(respond("api/v3/me/update", Value::object({{"user", Value::object()}})));
    EXPECT_TRUE(after->isSuccess());
    FuturePtr alone = service.updatePartyTypesToNotifyAndDisplay();
    EXPECT_EQ(requestsTo("api/v3/me/update"), 5);
}

}  // namespace
}  // namespace qx
