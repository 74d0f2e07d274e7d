/*
 * Covers how a Party takes in server objects and what it works out from them: state, duration
 * type, colours, reward bands, boosts, playlists and the player's standing. Most tests apply one
 * object with updateWithObject, read the getters, then apply another to show which fields are
 * replaced, kept or worked out again. Tests that count announcements put the party into
 * Vono::store() first and listen to updated(). The leaderboard tests also sign a player in and
 * keep a PartyService alive, since the party needs to know whose row is "me" and passes the rank
 * through that service.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/log/Logger.h"
#include "core/sdk/Store.h"
#include "core/sdk/Vono.h"
#include "party/badges/BadgeConfig.h"
#include "party/logic/Party.h"
#include "party/logic/PartyService.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "support/FakeMusicShopController.h"
#include "support/ServerFixture.h"

namespace qx {
namespace {

class PartyTest : public test::ServerFixture {
protected:
    PartyTest() { Logger::init(LogLevel::WARN, LogLevel::ERROR); }

    // A party in the store, with the party object applied.
    PartyPtr stored(const Value& data = Value::object()) {
        // The object is applied before the party is stored, so a listener added by the test hears
        // just what happens later. The returned pointer is the stored object itself.
        auto party = std::make_shared<Party>("p1");
        party->updateWithObject(data);
        Vono::store().updateModel(party, true);
        return party;
    }

    static std::vector<std::string> ids(const Party& party) {
        std::vector<std::string> out;
        for (const auto& boost : party.getPregamePowerups()) out.push_back(boost->id());
        return out;
    }
    // Writes each band as "from-to" and keeps the list order, so one comparison checks both the
    // splitting and the sequence.
    static std::vector<std::string> bands(const std::vector<PartyReward>& rewards) {
        std::vector<std::string> out;
        for (const auto& r : rewards) out.push_back(std::to_string(r.fromRank()) + "-" + std::to_string(r.toRank()));
        return out;
    }
    // The power-ups repeat the first rank and the xp the last one, so a piece cut from a band
    // still shows where it came from: band(2, 5, 200) carries 2 power-ups and 5 xp. Without badges
    // the key is left out altogether.
    static Value band(int from, int to, int coins, Value badges = {}) {
        Value b = Value::object({{"fromRank", from}, {"toRank", to}, {"coins", coins}, {"powerUps", from}, {"xp", to}});
        if (!badges.isNull()) b.set("badges", badges);
        return b;
    }
    bool consoleHas(const std::string& text) const {
        return std::any_of(console.begin(), console.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
    bool clientLogHas(const std::string& text) const {
        return std::any_of(clientLogs.entries.begin(), clientLogs.entries.end(),
                           [&](const auto& e) { return e.message.find(text) != std::string::npos; });
    }
    // Signs "me" in with a profile (names, picture) and a player that displays the rock badge.
    void signInMe() {
        // The two calls feed different parts of the player's own leaderboard row: the profile
        // gives the name and picture, the session user gives the displayed badge.
        ProfileService::instance().processProfileData(
            Value::object({{"userId", "me"}, {"authToken", "t"}, {"firstName", "Sam"}, {"lastName", "Doe"},
                           {"pictureUrl", "https://pics/me.jpg"}}),
            true, false);
        SessionProxy::instance().updateUser(Value::object({{"userId", "me"}, {"displayBadgeId", "rock"}}));
    }
};

TEST_F(PartyTest, StateFollowsTheClockAndTheLengthGivesTheDurationType) {
    auto party = std::make_shared<Party>("p");
    party->updateWithObject(Value::object({{"startTime", 1000}, {"endTime", 4600}, {"completeTime", 5000}}));
    struct Case {
        double now;
        const char* state;
    };
    // Each bound belongs to the earlier state: 4600 is the end and still "current", 5000 is the
    // complete time and still "waiting". Only the start opens its state at once, at 1000.
    for (const Case& c : std::vector<Case>{{999, "future"}, {1000, "current"}, {4600, "current"},
                                           {5000, "waiting"}, {5001, "collect"}}) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(party->getState(c.now), c.state);
    }
    // Both checks are strict like the states above: one second after the end counts as ended,
    // while the complete time itself is not yet complete.
    EXPECT_TRUE(party->isEnded(4601));
    EXPECT_FALSE(party->isComplete(5000));

    struct Length {
        double seconds;
        const char* type;
    };
    // The type needs a near match, not a range between types: an hour missed by 100 s either way
    // gives an empty text. The daily type reaches down to just above 23 hours, so 82801 s fits and
    // 82800 s does not.
    for (const Length& c : std::vector<Length>{{3600, "flash 1 hour"},
                                               {3500, ""},
                                               {3700, ""},
                                               {86400, "daily 24 hours"},
                                               {82801, "daily 24 hours"},
                                               {82800, ""},
                                               {14400, "lightning 4 hours"},
                                               {14700, ""},
                                               {21600, "lightning 6 hours"}}) {
        SCOPED_TRACE(c.seconds);
        // Starting at 0 makes the end equal to the length. The same party is used throughout, so
        // the type must be worked out again for each object.
        party->updateWithObject(Value::object({{"startTime", 0}, {"endTime", c.seconds}}));
        EXPECT_EQ(party->durationType(), c.type);
    }
}

TEST_F(PartyTest, PartyObjectsApplyTheirKeysByTheRules) {
    auto party = std::make_shared<Party>("p");
    // The values of a party that has had no object yet; the rank stays -1 until one is given.
    EXPECT_EQ(party->myRank(), -1);
    EXPECT_EQ(party->ticketCost(), 1);
    EXPECT_EQ(party->color(), 0x0060D1u);
    // Leaves out completeTime and ticketsToRedo on purpose, so that both have to be derived from
    // the end and the entry cost.
    party->updateWithObject(Value::object({{"endTime", 1000}, {"myRank", 7}, {"ticketsToEnter", 3},
                                           {"powerUpsToEnter", 2}, {"powerUpsToRedo", 1}, {"myBucketId", ""},
                                           {"badgeId", "rock"}, {"claimReward", true}}));
    EXPECT_EQ(party->completeTime(), 1300) << "no completeTime: the end plus 300";
    EXPECT_EQ(party->ticketsToRedo(), 3) << "the redo takes the entry cost";
    EXPECT_EQ(party->powerUpsToRedo(), 1);
    EXPECT_EQ(party->myBucketId(), std::nullopt) << "an empty bucket is ignored";
    EXPECT_EQ(party->color(), 0xF75800u) << "the badge's party colour";
    EXPECT_TRUE(party->shouldClaimReward());

    // Sends values that must not get through next to ones that must. The rank of 7 resists the -1,
    // and the redo cost of 9 is dropped because ticketsToEnter is missing. The bucket is taken,
    // since the empty one before it did not count as set.
    party->updateWithObject(Value::object({{"endTime", 2000}, {"myRank", -1}, {"ticketsToRedo", 9},
                                           {"myBucketId", "b1"}}));
    EXPECT_EQ(party->completeTime(), 2300) << "set again from the new end";
    EXPECT_EQ(party->myRank(), 7);
    EXPECT_TRUE(consoleHas("Tried to set myRank to -1 after I finished a quiz"));
    EXPECT_EQ(party->ticketsToRedo(), 3) << "a redo cost without an entry cost is ignored";
    EXPECT_EQ(party->myBucketId(), "b1");

    // A given completeTime wins over the derived one, which would have stayed at 2300.
    party->updateWithObject(Value::object({{"myBucketId", "b2"}, {"completeTime", 2500}}));
    EXPECT_EQ(party->myBucketId(), "b1") << "the first bucket stays";
    EXPECT_EQ(party->completeTime(), 2500);
}

TEST_F(PartyTest, ATotalScoreInAPartyObjectAnnouncesTheWholeRecordAtOnce) {
    PartyPtr party = stored();
    std::vector<std::string> seen;
    Lifetime owner;
    // The listener reads the party at the moment of the announcement. A single "Late/300"
    // therefore proves two things: there was one announcement, and the name was already applied
    // although it follows the score in the object.
    party->updated().add(
        [&](const VonoModelPtr& m) {
            auto p = std::static_pointer_cast<Party>(m);
            seen.push_back(p->name() + "/" + std::to_string(p->myTotalScore()));
        },
        owner);
    party->updateWithObject(Value::object({{"myScore", 300}, {"name", "Late"}}));
    EXPECT_EQ(seen, std::vector<std::string>{"Late/300"});
}

TEST_F(PartyTest, ValuesOfTheWrongKindAreSkippedWithAnErrorAndTheFieldKept) {
    auto party = std::make_shared<Party>("p");
    party->updateWithObject(Value::object({{"name", "Rock night"}, {"myRank", 4}, {"maxRounds", 3}}));
    // Every key here has a value of another kind than the field takes: a list for a text, a text
    // and an object for numbers, a text for the reward list and a list for the shop. None of them
    // may stop the others from being looked at.
    party->updateWithObject(Value::object({{"name", Value::list({"x"})},
                                           {"myRank", "soon"},
                                           {"maxRounds", Value::object()},
                                           {"rewards", "none"},
                                           {"shop", Value::list()}}));
    EXPECT_EQ(party->name(), "Rock night");
    EXPECT_EQ(party->myRank(), 4);
    EXPECT_EQ(party->maxRounds(), 3);
    for (const char* key : {"name", "myRank", "maxRounds", "rewards", "shop"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(clientLogHas(std::string("skipping ") + key));
    }
}

TEST_F(PartyTest, IncompleteGrandPrizeTextsAreNotStored) {
    auto party = std::make_shared<Party>("p");
    // Everything but popupNoText is there, and that one gap is enough for the whole record to be
    // refused.
    Value texts = Value::object({{"externalTermsUrl", "https://terms"}, {"detailsButtonLabel", "Details"},
                                 {"popupTitleText", "Win"}, {"popupBodyText", "Body"}, {"popupLinkText", "Link"},
                                 {"popupYesText", "Yes"}});
    party->updateWithObject(Value::object({{"grandWinnerData", texts}}));
    EXPECT_FALSE(party->grandWinnerData());
    // The logged error carries the refused record as JSON, so the message can be matched from its
    // first key on.
    EXPECT_TRUE(clientLogHas("grandWinnerData wrong format: {\"externalTermsUrl\":\"https://terms\""));

    texts.set("popupNoText", "No");
    // A country code of the wrong kind does not refuse the record; it leaves the list of countries
    // empty, and with that list the player is not eligible.
    texts.set("countryCode", "US");
    party->updateWithObject(Value::object({{"grandWinnerData", texts}}));
    ASSERT_TRUE(party->grandWinnerData());
    EXPECT_EQ(party->grandWinnerData()->popupNoText(), "No");
    EXPECT_TRUE(party->grandWinnerData()->countryCodes().empty()) << "a country code that is no list";
    EXPECT_FALSE(party->grandWinnerData()->amIEligible());
}

TEST_F(PartyTest, RewardBandsAreSplitAtRankFourAndSummedByRank) {
    auto party = std::make_shared<Party>("p");
    // Two of the bands reach across the line between ranks 3 and 4: 2-5 becomes 2-3 and 4-5, and
    // 1-10 becomes 1-3 and 4-10. The other two stay whole, and the pieces take the place of their
    // band in the list.
    party->updateWithObject(Value::object(
        {{"badgeId", "rock"},
         {"rewards", Value::list({band(1, 1, 500, Value::list({"a", "b"})), band(2, 5, 200), band(6, 10, 50),
                                  band(1, 10, 5)})}}));
    EXPECT_EQ(bands(party->rewards()), (std::vector<std::string>{"1-1", "2-3", "4-5", "6-10", "1-3", "4-10"}));
    EXPECT_EQ(bands(party->rewardsBelowTopThree()), (std::vector<std::string>{"4-5", "6-10", "4-10"}));

    // Rank 4 lies in 4-5 and 4-10, whose amounts add up: 200 + 5 coins, 2 + 1 power-ups and 5 + 10
    // xp. The amounts are not shared out between the pieces of a band.
    PartyRewardResult fourth = party->getRewardResultForRank(4);
    EXPECT_EQ(fourth.coins(), 205) << "4-5 and the overlapping 4-10";
    EXPECT_EQ(fourth.powerUps(), 3) << "each piece keeps its band's amounts";
    EXPECT_EQ(fourth.xpBonus(), 15);
    EXPECT_EQ(fourth.badge(), nullptr);
    EXPECT_EQ(fourth.party(), party);

    // Rank 1 lies in 1-1 and 1-3, which gives 500 + 5 coins. The badge takes its genre from the
    // party's badgeId, not from the entries "a" and "b", whose number becomes the level.
    PartyRewardResult first = party->getRewardResultForRank(1);
    ASSERT_NE(first.badge(), nullptr);
    EXPECT_EQ(first.badge()->badgeLevel(), 2) << "two badges in the band";
    EXPECT_EQ(first.badge()->genreId(), "rock");
    std::vector<PartyResource> won = first.resources();
    ASSERT_FALSE(won.empty());
    // The badge comes before the coins in the list of resources.
    EXPECT_EQ(won.front(), PartyResource("badge", 2, "rock"));
    EXPECT_EQ(won[1], PartyResource("coins", 505));

    // A rank of -1 falls into no band and gives an empty result instead of an error. The party
    // itself has no rank either, so it promises no reward.
    PartyRewardResult none = party->getRewardResultForRank(-1);
    EXPECT_FALSE(none.hasResources());
    EXPECT_TRUE(none.resources().empty());
    EXPECT_FALSE(party->willIGetReward());
}

TEST_F(PartyTest, LaterObjectsWithOtherBandsOrBoostsChangeTheListsWorkedOutBefore) {
    auto party = std::make_shared<Party>("p");
    // preGameMystery is kept among the ids but gives no boost. Its empty record is not the reason,
    // since preGameXpBoost is listed further down with an empty record too.
    party->updateWithObject(Value::object({{"rewards", Value::list({band(1, 1, 1), band(2, 5, 1)})},
                                           {"shop", Value::object({
                                                        {"inGameFreeze", Value::object()},
                                                        {"preGameXpBoost", Value::object({{"cost", 2}, {"resource", "coins"}})},
                                                        {"preGameMystery", Value::object()},
                                                        {"preGameDoubleDown", Value::object({{"cost", 1}, {"resource", "powerUps"}})},
                                                    })}}));
    // Reading the lists between the two updates matters: a list worked out here and kept too long
    // would show up after the second object.
    EXPECT_EQ(bands(party->rewardsBelowTopThree()), (std::vector<std::string>{"4-5"}));
    EXPECT_EQ(ids(*party), (std::vector<std::string>{"preGameDoubleDown", "preGameXpBoost"}));
    // The ids follow the order of the shop object, while getPregamePowerups() above has an order
    // of its own.
    EXPECT_EQ(party->pregamePowerupIds(),
              (std::vector<std::string>{"preGameXpBoost", "preGameMystery", "preGameDoubleDown"}));
    EXPECT_EQ(party->getPregamePowerup("preGameXpBoost")->cost(), 2);
    EXPECT_EQ(party->getPregamePowerup("preGameXpBoost")->resource(), "coins");
    // An in-game power-up is not found through the pregame lookup, although it came in the same
    // shop.
    EXPECT_EQ(party->getPregamePowerup("inGameFreeze"), nullptr);
    EXPECT_TRUE(party->hasIngamePowerup("inGameFreeze"));
    EXPECT_EQ(party->ingamePowerups(), (std::vector<std::string>{"inGameFreeze"}));

    party->updateWithObject(Value::object({{"rewards", Value::list({band(1, 3, 1), band(4, 20, 1), band(21, 30, 1)})},
                                           {"shop", Value::object({{"preGameXpBoost", Value::object()},
                                                                   {"inGameRemoveTwo", Value::object()}})}}));
    EXPECT_EQ(bands(party->rewardsBelowTopThree()), (std::vector<std::string>{"4-20", "21-30"}));
    EXPECT_EQ(ids(*party), (std::vector<std::string>{"preGameXpBoost"}));
    EXPECT_EQ(party->pregamePowerupIds(), (std::vector<std::string>{"preGameXpBoost"}));
    EXPECT_FALSE(party->hasIngamePowerup("inGameFreeze")) << "a new shop replaces the power-ups";

    // An object without the rewards and shop keys must leave both lists as they are; a missing key
    // is not the same as an empty one.
    party->updateWithObject(Value::object({{"name", "x"}}));
    EXPECT_EQ(ids(*party), (std::vector<std::string>{"preGameXpBoost"})) << "no shop: the boosts stay";
    EXPECT_EQ(bands(party->rewardsBelowTopThree()), (std::vector<std::string>{"4-20", "21-30"}));
}

TEST_F(PartyTest, RequirementsReportVipAndBadgeChangesOnly) {
    PartyRequirements requirements;
    // The result of setData tells whether the VIP status or the badges changed, not whether
    // anything was stored. The level is taken over all the same and counts as a requirement.
    EXPECT_FALSE(requirements.setData(Value::object({{"level", 5}}))) << "a level alone is no reported change";
    EXPECT_EQ(requirements.level(), 5);
    EXPECT_TRUE(requirements.hasRequirements());
    EXPECT_TRUE(requirements.setData(Value::object({{"vipStatus", true}})));
    // The same status a second time is no change.
    EXPECT_FALSE(requirements.setData(Value::object({{"vipStatus", true}})));
    // Of the three badges, pop with its count of 0 is dropped and two remain; badgeId() and
    // numBadges() both answer for rock.
    EXPECT_TRUE(requirements.setData(Value::object({{"badges", Value::object({{"rock", 2}, {"pop", 0}, {"jazz", 1}})}})));
    ASSERT_EQ(requirements.badges().size(), 2u) << "a count of 0 is dropped";
    EXPECT_EQ(requirements.badgeId(), "rock");
    EXPECT_EQ(requirements.numBadges(), 2);
    // An empty badges object clears the earlier ones and is reported as a change, after which
    // badgeId() falls back to an empty text.
    EXPECT_TRUE(requirements.setData(Value::object({{"badges", Value::object()}})));
    EXPECT_TRUE(requirements.badges().empty());
    EXPECT_EQ(requirements.badgeId(), "");
}

TEST_F(PartyTest, NotificationIconsOfBuiltInAndServerBadges) {
    // Has to run before the lookups, as halloween and summer are known only from this metadata.
    BadgeConfig::processBadgeMetadata(Value::list({
        Value::object({{"token", "halloween"}, {"event", true}, {"notificationAssetUrl", "https://cdn/halloween.png"}}),
        Value::object({{"token", "summer"}}),
    }));
    EXPECT_EQ(Party::getPushNotificationIconPath(""), std::nullopt);
    // Built-in badges give a resource name in place of a URL: the hyphen of top-hits turns into an
    // underscore, and newAge is written in small letters without one.
    EXPECT_EQ(Party::getPushNotificationIconPath("top-hits"), "qx2_party_top_hits");
    EXPECT_EQ(Party::getPushNotificationIconPath("newAge"), "qx2_party_newage");
    EXPECT_EQ(Party::getPushNotificationIconPath("halloween"), "https://cdn/halloween.png");
    // A server badge without an asset URL gives nothing, rather than a resource name made from its
    // token.
    EXPECT_EQ(Party::getPushNotificationIconPath("summer"), std::nullopt);
}

TEST_F(PartyTest, PlaylistsComeFromTheCatalogueOrAreMadeFromTheirRecords) {
    // Nothing hands the catalogue to the party; creating it is enough for the party to find it, so
    // it must exist before the object is applied.
    test::FakeMusicShopController catalogue;
    auto known = std::make_shared<Playlist>("pl-known");
    catalogue.playlists["pl-known"] = known;
    auto party = std::make_shared<Party>("p");
    party->updateWithObject(Value::object({{"playlists", Value::object({
        {"pl-new", Value::object({{"name", "New"}})},
        {"pl-known", Value::object({{"name", "Ignored"}})},
    })}}));
    ASSERT_EQ(party->numPlaylists(), 2);
    EXPECT_EQ(party->playlists()[0]->id(), "pl-new") << "the object's key order";
    // Compares pointers: the party shares the catalogue's own playlist and does not build a second
    // one from the record.
    EXPECT_EQ(party->playlists()[1], known);
    ASSERT_EQ(catalogue.stored.size(), 1u) << "only the playlist the catalogue lacks";
    // The record itself has no id. It reaches the catalogue with the key "pl-new" added as its
    // genreId.
    EXPECT_EQ(catalogue.stored[0].get("genreId").toText(), "pl-new");
    EXPECT_EQ(party->getPlaylistById("pl-new")->getName(), "New");
    EXPECT_EQ(party->getPlaylistById("other"), nullptr);
}

TEST_F(PartyTest, WithoutACataloguePlaylistsAreMadeFromTheirRecords) {
    auto party = std::make_shared<Party>("p");
    party->updateWithObject(Value::object({{"playlists", Value::object({{"pl-1", Value::object({{"name", "One"}})}})}}));
    ASSERT_NE(party->getPlaylistById("pl-1"), nullptr);
    EXPECT_EQ(party->getPlaylistById("pl-1")->getName(), "One");
}

TEST_F(PartyTest, RoundLimits) {
    auto party = std::make_shared<Party>("p");
    // Nine rounds without a maxRounds: the count alone never makes a party limited or used up.
    party->updateWithObject(Value::object({{"roundsPlayed", 9}}));
    EXPECT_FALSE(party->hasLimitedRounds());
    EXPECT_FALSE(party->maxRoundsPlayed());
    // Reaching the limit is enough; it need not be exceeded.
    party->updateWithObject(Value::object({{"maxRounds", 3}, {"roundsPlayed", 3}}));
    EXPECT_TRUE(party->hasLimitedRounds());
    EXPECT_TRUE(party->maxRoundsPlayed());
}

TEST_F(PartyTest, ALeaderboardWithThePlayersRowUpdatesTheStanding) {
    signInMe();
    // Not named again, but the party passes the player's rank through the party service, so it has
    // to live as long as the calls below.
    PartyService service;
    PartyPtr party = stored();
    int updates = 0;
    Lifetime owner;
    party->updated().add([&](const VonoModelPtr&) { ++updates; }, owner);

    LeaderboardEntry ann("u1", "Ann", "", 900, nullptr), me("me", "Sam D.", "", 700, nullptr);
    // The ranks are set by hand because setLeaderboardEntries takes them from the rows; the
    // standing below gets its 2 from here.
    ann.setRank(1);
    me.setRank(2);
    party->setLeaderboardEntries({ann, me});
    EXPECT_EQ(party->myTotalScore(), 700);
    EXPECT_EQ(party->myRank(), 2);
    EXPECT_EQ(party->leaderboardEntries().size(), 2u);
    EXPECT_EQ(updates, 1) << "announced at once";

    // A list without the player says nothing about the standing, so rank 2 stays, yet the new rows
    // are still announced.
    party->setLeaderboardEntries({ann});
    EXPECT_EQ(updates, 2) << "without the player's row the record is stored and announced";
    EXPECT_EQ(party->myRank(), 2);
}

TEST_F(PartyTest, VirtualScoreWithoutRowsOnlySetsTheTotal) {
    signInMe();
    PartyService service;
    PartyPtr party = stored();
    // No leaderboard was ever set on this party, so there is no list to place a row in and no row
    // to return.
    EXPECT_EQ(party->setVirtualScore(1200), std::nullopt);
    EXPECT_EQ(party->myTotalScore(), 1200);
    EXPECT_TRUE(party->leaderboardEntries().empty());
}

TEST_F(PartyTest, VirtualScoreAddsThePlayersRowAndRanksByPosition) {
    signInMe();
    PartyService service;
    PartyPtr party = stored(Value::object({{"roundsPlayed", 4}}));
    party->setLeaderboardEntries({LeaderboardEntry("u1", "bob", "", 900, nullptr),
                                  LeaderboardEntry("u2", "Zed", "", 300, nullptr)});

    // The tie at 900 shows that names are compared without case: by character code the capital S
    // of "Sam D." would sort before the small b of "bob".
    std::optional<LeaderboardEntry> mine = party->setVirtualScore(900);
    ASSERT_TRUE(mine);
    std::vector<LeaderboardEntry> rows = party->leaderboardEntries();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].userId(), "u1") << "equal scores by name ignoring case: bob before Sam";
    EXPECT_EQ(rows[1].userId(), "me");
    EXPECT_EQ(rows[0].rank(), 1);
    EXPECT_EQ(rows[1].rank(), 2);
    EXPECT_EQ(rows[2].rank(), 3);
    EXPECT_EQ(mine->displayName(), "Sam D.");
    EXPECT_EQ(mine->pictureUrl(), "https://pics/me.jpg");
    ASSERT_NE(mine->badge(), nullptr);
    EXPECT_EQ(mine->badge()->genreId(), "rock");
    EXPECT_EQ(mine->score(), 900);
    // The score stands for one more finished round, so the 4 rounds of the stored party become 5
    // in the row and in the party.
    EXPECT_EQ(mine->roundsPlayed(), 5);
    EXPECT_EQ(party->myRank(), 2) << "through the party service";
    EXPECT_EQ(party->roundsPlayed(), 5);
    EXPECT_EQ(party->myTotalScore(), 900);

    // The player's row is reused, so the list stays at three. With 1500 points it moves above
    // bob's 900 and the ranks are given out again.
    party->setVirtualScore(1500);
    rows = party->leaderboardEntries();
    EXPECT_EQ(rows.size(), 3u) << "the row is found again";
    EXPECT_EQ(rows[0].userId(), "me");
    EXPECT_EQ(party->myRank(), 1);
}

TEST_F(PartyTest, VirtualScoreOfALimitedPartyCountsTheRoundsOfTheRun) {
    signInMe();
    PartyService service;
    // All three rounds are used up, so the next score opens a new run and the count goes to 1, not
    // to 4.
    PartyPtr party = stored(Value::object({{"maxRounds", 3}, {"roundsPlayed", 3}}));
    // An empty leaderboard differs from one that was never set: the player's row is added here and
    // takes rank 1.
    party->setLeaderboardEntries({});
    std::optional<LeaderboardEntry> mine = party->setVirtualScore(100);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->roundsPlayed(), 1) << "the first round of a new run";
    EXPECT_EQ(mine->rank(), 1);
}

}  // namespace
}  // namespace qx
