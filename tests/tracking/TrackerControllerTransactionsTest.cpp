/*
 * Checks the exact JSON text of the economic transactions that a TrackerController sends. The
 * helpers at the top build the expected text by hand from flows (what goes in and what comes out)
 * and a record around them, so key order, number format and nulls all count. The fixture owns a
 * controller and a fake party, and the tests change the shared fake game, user and party before
 * calling the controller. What was sent is read back from the fake server, whose recorded calls
 * pile up until they are cleared, so a clear comes before a call when earlier records would spoil
 * the comparison.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Json.h"
#include "support/TrackerFixture.h"
#include "tracking/TrackerController.h"

namespace qx {
namespace {

using Texts = std::vector<std::string>;
using Opt = std::optional<std::string>;
using Resources = std::vector<std::shared_ptr<const ITrackedPartyResource>>;

// Writes a missing text as a bare null and a present one in quotes, so pl1 becomes "pl1". Nothing
// is escaped: a text holding a quote or a backslash would not come out as valid JSON.
std::string q(const Opt& text) { return text ? "\"" + *text + "\"" : "null"; }

// The wire text of one flow.
std::string flow(const std::string& amount, const std::string& resource, const Opt& skuId = {},
                 const Opt& skuName = {}, const Opt& skuMeta = {}) {
    // The amount goes in as ready-made text and without quotes, so callers must spell it as the
    // serializer does: "50.0", not "50". The resource is always quoted, while the three sku texts
    // given by the caller turn into null when left out.
    return R"({"skuId":)" + q(skuId) + R"(,"skuName":)" + q(skuName) + R"(,"skuStore":null,"amount":)" + amount +
           R"(,"resource":")" + resource + R"(","skuMeta":)" + q(skuMeta) + "}";
}
// Spelled out in full because flow() quotes its resource and so cannot produce a null there.
const std::string EMPTY_FLOW = R"({"skuId":null,"skuName":null,"skuStore":null,"amount":null,"resource":null,"skuMeta":null})";

// The wire text of one transaction record after its extra keys.
std::string record(const std::string& name, const std::string& type, const Opt& location, const Opt& source,
                   const Texts& ins, const Texts& outs, const std::string& extra = "") {
    // Joins the flows with commas, adding one only once something has been written. Two flows give
    // [a,b], and an empty vector gives [], which is how a record with no ins is expected.
    const auto list = [](const Texts& flows) {
        std::string out;
        for (const auto& f : flows) out += (out.empty() ? "" : ",") + f;
        return "[" + out + "]";
    };
    // The extra text lands straight after the opening brace, so a non-empty one must end with its
    // own comma, or the result is not valid JSON. Name and type are always quoted, while location
    // and source may be null.
    return "{" + extra + R"("transaction":{"name":")" + name + R"(","type":")" + type + R"(","location":)" +
           q(location) + R"(,"source":)" + q(source) + R"(},"ins":)" + list(ins) + R"(,"outs":)" + list(outs) + "}";
}

// Extra keys expected ahead of the transaction in party records. The id, badge and name repeat
// what the fixture's constructor gives the party, so change them together. The trailing comma is
// needed by record().
const std::string PARTY_SET = R"("tournamentId":"p9","tournamentBadgeId":"b9","tournamentType":"roundsBased",)"
                              R"("tournamentName":"Eighties","requirements":"none",)";

// Shared setup for the transaction tests. Google Test builds a fresh instance for each test, so a
// change to the party, game or user in one test does not reach the next.
class TrackerControllerTransactionsTest : public test::TrackerFixture {
protected:
    // Runs after the controller has been built, so these values reach it only if it looks them up
    // when a transaction is sent. Entry and redo costs are four different numbers (1 and 0 against
    // 2 and 3), so a mixed-up field shows in the expected text.
    TrackerControllerTransactionsTest() {
        game->signIn(0);
        party.partyId = "p9";
        party.badge = "b9";
        party.partyName = "Eighties";
        party.limitedRounds = true;
        party.rounds = 5;
        party.enterTickets = 1;
        party.enterPowerUps = 0;
        party.redoTickets = 2;
        party.redoPowerUps = 3;
        // Registered under pl1, the id the tests use for the Rock genre. Its categories come back
        // joined as "rock,pop" in the skuMeta of some playlist flows, and in the same order.
        auto rock = std::make_shared<test::FakeTrackedPlaylist>();
        rock->categoryIds = {"rock", "pop"};
        game->playlists["pl1"] = rock;
    }

    // The one transaction that fn sends.
    std::string sent(const std::function<void(TrackerController&)>& fn) {
        // Drops what earlier calls recorded, so a loop can use this helper once per case. The
        // record is not cleared afterwards, which leaves the last case's calls available to a
        // later check.
        server->calls.clear();
        fn(*facade);
        const Texts all = texts("economicTransaction");
        // Any count other than one becomes a text such as "sent 2", so the caller's comparison
        // fails with the count in its message instead of reading past the end of an empty list.
        return all.size() == 1 ? all[0] : "sent " + std::to_string(all.size());
    }

    // Member initializers run after the base fixture is complete and before this class's
    // constructor body, so makeFacade() can already use the base's members.
    std::unique_ptr<TrackerController> facade = makeFacade();
    test::FakeTrackedParty party;
};

// One card may carry several rewards, yet a single one is reported. The order of precedence
// differs from the order of the arguments: a playlist beats coins, and coins beat power-ups
// although power-ups are the first argument.
TEST_F(TrackerControllerTransactionsTest, ADailyBonusCardPaysTheFirstRewardThatHolds) {
    const test::FakeTrackedGenre genre("pl1", "Rock");
    // Cases with two rewards pin the precedence: 5 power-ups with 50 coins yields the coins, 5
    // power-ups with 3 tickets yields the power-ups, and a thank-you badge wins over a mastery
    // badge. The last case has -5 coins, which does not count as a reward. The record is then
    // still sent, with one flow of nulls in outs rather than an empty list. The playlist flow here
    // expects no skuMeta, although pl1 is registered with categories.
    const struct {
        const char* name;
        std::array<std::int32_t, 10> amounts;  // power-ups, coins, tickets, VIP days, streak, gold rush, party time,
                                               // VIP minutes, thank-you badges, mastery badges
        const ITrackedGenre* genre;
        std::string out;
    } cases[] = {
        {"a playlist and coins", {0, 50, 0, 0, 0, 0, 0, 0, 0, 0}, &genre, flow("1.0", "playlist", "pl1", "Rock")},
        {"coins before power-ups", {5, 50, 0, 0, 0, 0, 0, 0, 0, 0}, nullptr,
         flow("50.0", "coins", "spin.coins.50", "50 coins")},
        {"power-ups", {5, 0, 3, 0, 0, 0, 0, 0, 0, 0}, nullptr, flow("5.0", "powerups", "spin.powerups.5", "5 powerups")},
        {"tickets", {0, 0, 3, 0, 0, 0, 0, 0, 0, 0}, nullptr, flow("3.0", "tickets", "spin.tickets.3", "3 tickets")},
        {"VIP days", {0, 0, 0, 7, 0, 0, 0, 0, 0, 0}, nullptr, flow("7.0", "vip days", "spin.vip_days.7", "7 vip days")},
        {"streak", {0, 0, 0, 0, 2, 0, 0, 0, 0, 0}, nullptr,
         flow("2.0", "streak", "spin.streak_bonus.2", "2 streak bonus")},
        {"gold rush", {0, 0, 0, 0, 0, 30, 0, 0, 0, 0}, nullptr,
         flow("30.0", "gold rush", "spin.gold_rush.30", "30 gold rush minutes")},
        {"party time", {0, 0, 0, 0, 0, 0, 15, 0, 0, 0}, nullptr,
         flow("15.0", "party time", "spin.party_time.15", "15 party time minutes")},
        {"VIP minutes", {0, 0, 0, 0, 0, 0, 0, 60, 0, 0}, nullptr,
         flow("60.0", "vip minutes", "spin.vip_minutes.60", "60 vip minutes")},
        {"a thank-you badge", {0, 0, 0, 0, 0, 0, 0, 0, 1, 1}, nullptr,
         flow("1.0", "thank you badge", "spin.thank_you_badge.1", "1 thank you badge")},
        {"a mastery badge", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, nullptr,
         flow("1.0", "mastery badge", "spin.mastery_badge.1", "1 mastery badge")},
        {"nothing above 0", {0, -5, 0, 0, 0, 0, 0, 0, 0, 0}, nullptr, EMPTY_FLOW},
    };
    for (const auto& c : cases) {
        // The array position is the argument position, so reordering the columns of the table
        // means reordering this call too.
        const auto& a = c.amounts;
        EXPECT_EQ(sent([&](TrackerController& t) {
                      t.dailyBonusTransaction(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], c.genre);
                  }),
                  record("claim spin bonus", "spin bonus", "daily spin", "daily spin", {flow("1.0", "spin")}, {c.out}))
            << c.name;
    }
}

// The outcome number picks the record name: 1 is a win, 0 a tie and -1 a loss.
TEST_F(TrackerControllerTransactionsTest, AChallengeRoundsCoinsAndItsGoldRushCoins) {
    // Must come before the id is read, since getGameId() returns an optional that is dereferenced
    // without a test. The id is taken from the controller and then expected in two places: the
    // extra gameId key and the transaction's source.
    facade->generateGameId();
    const std::string gameId = *facade->getGameId();
    const std::string extra = R"("gameId":")" + gameId + R"(",)";
    // Gold rush coins travel in a second record of their own: 40 and 25 give two records, the
    // plain coins first. With a gold rush of 0 there is no second record, whereas 0 plain coins
    // are still reported as "0.0".
    const struct {
        std::int32_t coins, goldRush, type;
        Texts expected;
    } cases[] = {
        {40, 25, 1,
         {record("win game", "end game prize", "game results", gameId, {}, {flow("40.0", "coins")}, extra),
          record("win game", "end game prize", "game results", gameId, {}, {flow("25.0", "gold rush coins")}, extra)}},
        {10, 0, 0, {record("tie game", "end game prize", "game results", gameId, {}, {flow("10.0", "coins")}, extra)}},
        {0, 0, -1, {record("lost game", "end game prize", "game results", gameId, {}, {flow("0.0", "coins")}, extra)}},
    };
    for (const auto& c : cases) {
        // Cleared by hand because sent() accepts a single record, and a win produces two. The
        // whole lists are compared, so the order of the two records counts as well.
        server->calls.clear();
        facade->coinsAfterGameTransaction(c.coins, c.goldRush, c.type);
        EXPECT_EQ(texts("economicTransaction"), c.expected) << c.type;
    }
}

// Entering a party with limited rounds sends a purchase record next to the plain entry event. The
// record pays tickets and power-ups for a set of rounds plus the party's in-game power-ups.
TEST_F(TrackerControllerTransactionsTest, TheRoundsPartyEntryGoesWithTheFirstRoundOfALimitedParty) {
    party.inGamePowerups = {"inGameFreeze", "inGameRemoveTwo"};
    // A first entry costs 1 ticket and 0 power-ups, and the zero flow stays in the list. A redo
    // switches to the redo prices, 2 and 3. An unlimited ticket changes the name of the ticket
    // resource but not its amount. Each in-game power-up follows the 5 rounds as a flow of 1, in
    // the order of the party's list.
    const struct {
        const char* name;
        bool redo, unlimited;
        std::string expected;
    } cases[] = {
        {"enter", false, false,
         record("enter rounds party", "rounds party", "party quiz", "party enter rounds popup",
                {flow("1.0", "tickets"), flow("0.0", "powerups")},
                {flow("5.0", "set of party rounds"), flow("1.0", "inGameFreeze"), flow("1.0", "inGameRemoveTwo")},
                PARTY_SET)},
        {"a redo with an unlimited ticket", true, true,
         record("redo rounds party", "rounds party", "party quiz", "party enter rounds popup",
                {flow("2.0", "unlimited tickets"), flow("3.0", "powerups")},
                {flow("5.0", "set of party rounds"), flow("1.0", "inGameFreeze"), flow("1.0", "inGameRemoveTwo")},
                PARTY_SET)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // tournamentEnter() has no argument for the unlimited ticket, so the state has to be on
        // the user before the call.
        game->user->unlimitedTicket = c.unlimited;
        server->calls.clear();
        facade->tournamentEnter(party, 100, 2, c.redo);
        // Checks the order of the two events: the entry comes first, then its transaction.
        EXPECT_EQ(eventNames(), (Texts{"tournamentEnter", "economicTransaction"}));
        EXPECT_EQ(texts("economicTransaction"), Texts{c.expected});
    }
    // Without limited rounds the entry event goes out alone, even for a redo that has prices set.
    party.limitedRounds = false;
    server->calls.clear();
    facade->tournamentEnter(party, 100, 2, true);
    EXPECT_EQ(eventNames(), Texts{"tournamentEnter"});
}

TEST_F(TrackerControllerTransactionsTest, PartyLevelsAreNamedInThreeDigitsAndRewardsNamedAsResources) {
    // Mixes names that change on the way out (powerUps becomes powerups, vipDays becomes vip days)
    // with names that pass through as they are, such as xpBonus. The order matters twice: the
    // flows below follow it, and the end-of-party check picks the tickets by index 3.
    const Resources rewards = {std::make_shared<test::FakeTrackedPartyResource>("coins", 100),
                               std::make_shared<test::FakeTrackedPartyResource>("powerUps", 3),
                               std::make_shared<test::FakeTrackedPartyResource>("vipDays", 1),
                               std::make_shared<test::FakeTrackedPartyResource>("tickets", 2),
                               std::make_shared<test::FakeTrackedPartyResource>("xpBonus", 50),
                               std::make_shared<test::FakeTrackedPartyResource>("badge", 1),
                               std::make_shared<test::FakeTrackedPartyResource>("none", 0)};
    // A reward of 0 is not dropped: "none" still produces a flow with "0.0".
    const Texts flows = {flow("100.0", "coins"),   flow("3.0", "powerups"), flow("1.0", "vip days"),
                         flow("2.0", "tickets"),   flow("50.0", "xpBonus"), flow("1.0", "badge"),
                         flow("0.0", "none")};
    // The level becomes the record's name, padded with zeros on the left: 7 gives 007 and 42 gives
    // 042, while 123 already fills three digits.
    const struct {
        std::int32_t level;
        const char* name;
    } levels[] = {{7, "007"}, {42, "042"}, {0, "000"}, {123, "123"}};
    for (const auto& l : levels) {
        EXPECT_EQ(sent([&](TrackerController& t) { t.levelUpPartyTransaction(party, l.level, rewards, "party game results"); }),
                  record(l.name, "tournament level up", "party game results", "p9", {}, flows, PARTY_SET));
    }
    // The party's end takes no location from the caller, yet uses the same resource naming, so the
    // reward of 2 tickets comes out as "2.0".
    EXPECT_EQ(sent([&](TrackerController& t) { t.endPartyTransaction(party, {rewards[3]}); }),
              record("party tournament results", "tournament prize", "daily party tournament results", "p9", {},
                     {flow("2.0", "tickets")}, PARTY_SET));
}

// Runs the remaining transaction methods through one table, comparing the full text of each
// record.
TEST_F(TrackerControllerTransactionsTest, EveryMemberFillsItsHeaderAndFlows) {
    auto& user = *game->user;
    // The new user grant reports these balances: 200 coins and 5 power-ups. The 3 tickets show up
    // in the separate grant for a new party user.
    user.cashAmount = 200;
    user.powerupCount = 5;
    user.ticketCount = 3;
    // The second id has no entry in the game's playlists, and the expected new user grant lists
    // pl1 alone, so an id that cannot be looked up is left out instead of being sent half filled.
    user.playlistInfos = {{"pl1", 10, true}, {"unknown", 0, true}};
    game->playlists["pl1"]->playlistId = "pl1";
    // The mastery race join expects this text as its location although its arguments do not carry
    // it.
    game->currentScreenName = "playlist info";
    // The last number is the price: buying pop is expected to cost "120.0" coins. Since pl2 is not
    // registered in the game, its flow has no skuMeta, while rock gets "rock,pop" through pl1.
    const test::FakeTrackedGenre rock("pl1", "Rock", 0), pop("pl2", "Pop", 120);
    // The two trade-in cards feed different places. The playlist card's id goes into an extra
    // playlistId key, and the VIP card's reward of 7 ends the sku text. The coin amounts, 250 and
    // 300, come from the call.
    test::FakeTrackedDailyBonusItem playlistCard, vipCard;
    playlistCard.playlistId = "pl5";
    vipCard.reward = 7;
    // Of the two numbers, the 2 is the one expected as the flow's amount, beside the id as sku and
    // the title as its name.
    const std::vector<std::shared_ptr<const ITrackedPartyBadge>> badges = {
        std::make_shared<test::FakeTrackedPartyBadge>("b1", 1, "Rock Legend", 2)};
    using Fn = std::function<void(TrackerController&)>;
    // Some texts are computed from the arguments. Inviting 3 friends puts the 3 into the record's
    // name as well as the amount, and a badge upgrade called with 2 is reported as badge 3. A
    // mastery race with a score reward of 0 drops the power-up flow and keeps the badge. The
    // returning user's 100 coins are independent of the 200 set on the user above.
    const struct {
        const char* name;
        // Several of these lambdas capture the test's locals by reference, which works because
        // they run in the loop below, while those locals still exist.
        Fn send;
        std::string expected;
    } cases[] = {
        {"new user grant", [](TrackerController& t) { t.newUserInventoryGrantedTransaction(); },
         record("new user grant", "new user grant", "sign up", "new user", {},
                {flow("200.0", "coins"), flow("5.0", "powerups"), flow("1.0", "playlist", "pl1", "Rock", "rock,pop")})},
        {"returning user", [](TrackerController& t) { t.returningUserInventoryGrantedTransaction("log in", "pair"); },
         record("return user grant", "return user grant", "log in", "pair", {}, {flow("100.0", "coins")})},
        {"daily spin", [](TrackerController& t) { t.dailyBonusGrantedTransaction(); },
         record("grant daily spin", "free daily spin", "daily spin", "login", {}, {flow("1.0", "spin")})},
        {"free revive", [](TrackerController& t) { t.dailyBonusFreeReviveTransaction(); },
         record("grant revive", "free revive", "daily spin", "login", {}, {flow("1.0", "spin")})},
        {"playlist trade", [&](TrackerController& t) { t.dailyBonusTradePlaylistTransaction(250, playlistCard); },
         record("claim spin bonus", "spin bonus", "daily spin", "daily spin", {flow("1.0", "spin")},
                {flow("250.0", "coins", "spin.playlist.tradein", "250 coins")}, R"("playlistId":"pl5",)")},
        {"VIP trade", [&](TrackerController& t) { t.dailyBonusTradeVipTransaction(300, vipCard); },
         record("claim spin bonus", "spin bonus", "daily spin", "daily spin", {flow("1.0", "spin")},
                {flow("300.0", "coins", "spin.vip_days.tradein.7", "300 coins")})},
        {"shuffle", [](TrackerController& t) { t.shufflePlaylistsTransaction("t1"); },
         record("shuffle playlists", "use powerup", "pick a playlist", "t1", {flow("1.0", "powerups")},
                {flow("1.0", "shuffle playlists")})},
        {"shuffle outside a challenge", [](TrackerController& t) { t.shufflePlaylistsTransaction(std::nullopt); },
         record("shuffle playlists", "use powerup", "pick a playlist", std::nullopt, {flow("1.0", "powerups")},
                {flow("1.0", "shuffle playlists")})},
        {"remove two", [](TrackerController& t) { t.removeTwoTransaction("g1"); },
         record("remove two", "use powerup", "game play", "g1", {flow("1.0", "powerups")}, {flow("1.0", "remove two")},
                R"("gameId":"g1",)")},
        {"weekly tournament", [](TrackerController& t) { t.weeklyTournamentTransaction(4); },
         record("weekly pvp tournament", "tournament prize", "weekly pvp tournament results", std::nullopt, {},
                {flow("4.0", "powerups")})},
        {"friends invited", [](TrackerController& t) { t.inviteFriendsForPlaylistTransaction(3); },
         record("invite 3 friends for playlist", "free playlist for activity", "interstitial",
                "inviteFBFriendsForPlaylist", {flow("3.0", "friend invites")}, {flow("1.0", "token for free playlist")})},
        {"free-playlist token", [&](TrackerController& t) { t.useTokenForFreePlaylistTransaction(rock, "shop", "ftue"); },
         record("use token for free playlist", "use token for free playlist", "shop", "ftue",
                {flow("1.0", "token for free playlist")}, {flow("1.0", "playlist", "pl1", "Rock", "rock,pop")})},
        {"playlist bought", [&](TrackerController& t) { t.buyPlaylistTransaction("playlist info", pop, "shop"); },
         record("purchase playlist", "purchase", "playlist info", "shop", {flow("120.0", "coins")},
                {flow("1.0", "playlist", "pl2", "Pop")}, R"("playlistId":"pl2",)")},
        {"power-ups bought",
         [](TrackerController& t) { t.buyPowerUpsTransaction("powerup shop popup", 90, 10, "qx.powerups.10", "shop"); },
         record("purchase powerups", "purchase", "powerup shop popup", "shop", {flow("90.0", "coins")},
                {flow("10.0", "powerups", "qx.powerups.10", "10 powerups")})},
        {"best match", [](TrackerController& t) { t.usePowerUpForBestMatchTransaction(); },
         record("see new best match", "shuffle Best Match", "best match", "create game", {flow("1.0", "powerups")},
                {flow("1.0", "opponent", "best.match.opponent", "best match opponent")})},
        {"practice entry", [](TrackerController& t) { t.startPracticeGameTransaction(50); },
         record("practice game entry", "spent coin", "create game", "create game", {flow("50.0", "coins")},
                {flow("1.0", "play")})},
        {"new party user", [](TrackerController& t) { t.newPartyUserTicketGrantedTransaction(); },
         record("new user grant", "new user grant", "party list", "new user", {}, {flow("3.0", "tickets")})},
        {"boost", [&](TrackerController& t) { t.choosePowerUpTransaction(party, "preGameXpBoost", 2); },
         record("preGameXpBoost", "use powerup", "party choose powerup", "p9", {flow("2.0", "powerups")},
                {flow("1.0", "preGameXpBoost")}, PARTY_SET)},
        {"freeze", [&](TrackerController& t) { t.inGamePowerupPartyTransaction("pq1", "freeze", party); },
         record("freeze", "use powerup", "party quiz", "pq1", {flow("1.0", "powerups")}, {flow("1.0", "freeze")},
                PARTY_SET)},
        {"round entry, unlimited ticket", [&](TrackerController& t) { t.startPartyTransaction(party, 1, true); },
         record("tournament round entry", "used unlimited ticket", "party details", "p9",
                {flow("1.0", "unlimited tickets")}, {flow("1.0", "play")}, PARTY_SET)},
        {"round entry", [&](TrackerController& t) { t.startPartyTransaction(party, 2, false); },
         record("tournament round entry", "spent ticket", "party details", "p9", {flow("2.0", "tickets")},
                {flow("1.0", "play")}, PARTY_SET)},
        {"badge upgrade", [](TrackerController& t) { t.purchaseBadgeCraftingTransaction("badge crafting popup", 2, 500); },
         record("purchase badge", "purchase", "badge crafting popup", std::nullopt, {flow("500.0", "coins")},
                {flow("1.0", "badge", "badge3.upgrade", "badge 3 upgrade")})},
        {"mastery race joined", [](TrackerController& t) { t.joinRereleaseRaceTransaction("pl7", 5); },
         record("join rerelease", "mastery race", "playlist info", "pl7", {flow("5.0", "powerups")},
                {flow("1.0", "xp reset", "xp reset", "xp reset")})},
        {"mastery race rewards", [&](TrackerController& t) { t.masteryRaceTransaction(badges, 3, "pl7"); },
         record("mastery race", "mastery race", "mastery race", "pl7", {},
                {flow("2.0", "badge", "b1", "Rock Legend"), flow("3.0", "powerups", "mastery.powerups.3", "3 powerups")})},
        {"mastery race without a score reward", [&](TrackerController& t) { t.masteryRaceTransaction(badges, 0, "pl7"); },
         record("mastery race", "mastery race", "mastery race", "pl7", {}, {flow("2.0", "badge", "b1", "Rock Legend")})},
    };
    for (const auto& c : cases) EXPECT_EQ(sent(c.send), c.expected) << c.name;
    // Reads the record left by the last case, since sent() clears before a call and not after it.
    // The userId is expected to equal a default Value, although the constructor signs a user in on
    // the game.
    EXPECT_EQ(records("economicTransaction").back()["userId"], Value()) << "nobody signed in at the sink";
}

// A rewarded video leads to two events, and the order is part of the check: the ticket grant
// first, then the promo action that marks the video as completed.
TEST_F(TrackerControllerTransactionsTest, AVideoTicketIsGrantedThenReportedAsACompletedVideo) {
    // This screen name is expected as the promo action's pageName. The popup and button passed to
    // the call appear in the transaction instead, as its location and source.
    game->currentScreenName = "party list";
    facade->grantTournamentTicketFromVideoAd("ticket shop popup", "header video button");
    // No clear comes before the call, so this also requires that building the fixture and signing
    // in have recorded no events.
    EXPECT_EQ(eventNames(), (Texts{"economicTransaction", "promoAction"}));
    EXPECT_EQ(texts("economicTransaction"),
              Texts{record("tickets earned videoAd", "tickets earned videoAd", "ticket shop popup", "header video button",
                           {}, {flow("1.0", "tickets", "ticket.earned.videoAd", "tickets earned videoAd")})});
    // The source button is not repeated here: promoRef is an empty text, while the missing
    // tournament is a null.
    EXPECT_EQ(texts("promoAction"),
              Texts{R"({"userStarLevel":0,"promoType":"rewarded_video","promoName":"ticket",)"
                    R"("promoInteraction":"completed","promoRef":"","pageName":"party list","tournamentId":null})"});
}

}  // namespace
}  // namespace qx
