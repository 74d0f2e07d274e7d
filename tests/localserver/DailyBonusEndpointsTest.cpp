/*
 * Plays a signed-up player's daily bonus against the in-process server, moving the test clock by
 * hand between posts. A refresh or a reset comes first and fixes when the first card is due, then
 * the clock goes forward and a claim takes the card. Replies give the dates in seconds, and the
 * saved state file shows whether a refused call changed anything. The clock stands still between
 * calls, so the dates are compared exactly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

// The clock counts in milliseconds, the replies in seconds: one DAY_MS moves their dates by 86400.
constexpr double DAY_MS = 86400 * 1000.0;
// In seconds, the time the fixture's clock shows when a test begins; every expected date is
// counted from it.
constexpr std::int64_t NOW = 1700000000;

class DailyBonusEndpointsTest : public SignedUpServerTest {
protected:
    // This is a real call: it can bring the calendar up to date on the server, and it replaces the
    // reply kept in last.
    Json calendar() { return post("api/v3/daily-bonus/get", {})["dailyBonus"]; }
    static int claimedCount(const Json& bonus) {
        int n = 0;
        // A card counts by having the key at all, so the server has to leave claimedReward out of
        // unclaimed cards; a null there would count too.
        for (const Json& card : bonus["calendar"]) n += card.contains("claimedReward") ? 1 : 0;
        return n;
    }
};

TEST_F(DailyBonusEndpointsTest, ANewPlayersFirstCardComesADayLaterAndTheRefreshCarriesTheCalendar) {
    const Json refreshed = post("api/v3/me/refresh", {});
    // The spin time at the top of the reply repeats the calendar's nextRewardDate.
    EXPECT_EQ(refreshed["dailySpinTimestamp"], NOW + 86400);
    const Json& bonus = refreshed["user"]["dailyBonus"];
    ASSERT_EQ(bonus["calendar"].size(), 28u);
    EXPECT_EQ(bonus["currentMonthIndex"], 0);
    EXPECT_EQ(bonus["nextRewardDate"], NOW + 86400);
    EXPECT_EQ(bonus["lastUpdateDate"], NOW);
    EXPECT_EQ(claimedCount(bonus), 0);
    EXPECT_EQ(bonus["calendar"][0]["baseReward"], (Json{{"cash", 100}}));
    EXPECT_EQ(bonus["calendar"][13]["tradeValue"], (Json{{"cash", 300}}));
    // With the clock unmoved, the endpoint's own reply and the copy inside the refresh must be
    // identical.
    EXPECT_EQ(calendar(), bonus);
    EXPECT_EQ(post("api/v3/daily-bonus/claim", {})["error"], "INVALID_STATE") << "not due yet";
}

TEST_F(DailyBonusEndpointsTest, AClaimGrantsTheCardOncePerDay) {
    post("api/v3/me/refresh", {});
    clock.advance(DAY_MS);
    // Read just before the claim, so the check below measures what the claim adds and not the
    // starting balance.
    const int cash = player()["cash"];
    // Trading the first card gives 200 in place of its base 100. Form fields are text, hence
    // "true" as a string.
    const Json claimed = post("api/v3/daily-bonus/claim", {{"tradeReward", "true"}});
    ASSERT_EQ(last.status, 200) << last.body;
    EXPECT_EQ(claimed["user"]["cash"], cash + 200) << "doubled";
    const Json& bonus = claimed["user"]["dailyBonus"];
    EXPECT_EQ(bonus["calendar"][0]["claimedReward"], (Json{{"cash", 200}}));
    // Claimed on the very second it came due, NOW + 86400, so the next card is one day further.
    EXPECT_EQ(bonus["nextRewardDate"], NOW + 2 * 86400);
    EXPECT_EQ(bonus["lastUpdateDate"], NOW + 86400);

    const std::string before = stateFile();
    EXPECT_EQ(post("api/v3/daily-bonus/claim", {})["error"], "INVALID_STATE");
    EXPECT_EQ(stateFile(), before) << "a refused claim changes nothing";

    // The next day the calendar changes when its card comes due.
    clock.advance(DAY_MS);
    // Asking for the calendar is enough to move lastUpdateDate to the new card's due time; no
    // claim is needed.
    const Json next = calendar();
    EXPECT_EQ(next["lastUpdateDate"], NOW + 2 * 86400);
    EXPECT_EQ(post("api/v3/me/refresh", {})["dailySpinTimestamp"], NOW + 2 * 86400);
    post("api/v3/daily-bonus/claim", {});
    // The second card, claimed without a trade, adds 2 powerups to the 3 the player had.
    EXPECT_EQ(player()["powerups"], 3 + 2);
}

TEST_F(DailyBonusEndpointsTest, TradesStreakCardsAndTheEndOfTheMonth) {
    post("api/v3/me/refresh", {});
    clock.advance(DAY_MS);
    // One claim per day for all 28 cards. The clock also moves after the last one, ending at NOW
    // plus 29 days, so the calendar read below belongs to the next month.
    for (int day = 0; day < 28; ++day) {
        SCOPED_TRACE(day);
        // Only the fourteenth card (index 13) is traded, and its claimedReward must then equal its
        // tradeValue of 300 cash.
        const Json claimed = post("api/v3/daily-bonus/claim", {{"tradeReward", day == 13 ? "true" : "false"}});
        ASSERT_EQ(last.status, 200) << last.body;
        // The third claim in a row lifts the tier from 0 to 1.
        if (day == 2) { EXPECT_EQ(claimed["user"]["masteryBonusTier"], 1); }
        if (day == 13) { EXPECT_EQ(claimed["user"]["dailyBonus"]["calendar"][13]["claimedReward"], (Json{{"cash", 300}})); }
        clock.advance(DAY_MS);
    }
    const Json next = calendar();
    EXPECT_EQ(next["currentMonthIndex"], 1);
    EXPECT_EQ(claimedCount(next), 0);
}

TEST_F(DailyBonusEndpointsTest, AResetStartsTheMonthOverAtTierZero) {
    post("api/v3/me/refresh", {});
    clock.advance(DAY_MS);
    // Three claims on consecutive days, the least that reaches tier 1, so the reset has a tier to
    // take away.
    for (int day = 0; day < 3; ++day) {
        post("api/v3/daily-bonus/claim", {});
        clock.advance(DAY_MS);
    }
    ASSERT_EQ(player()["masteryBonusTier"], 1);
    const std::string before = stateFile();
    // The time zone is required: without it the reset is refused and the month stays as it was.
    EXPECT_EQ(post("api/v3/daily-bonus/reset", {})["error"], "INVALID_INPUT");
    EXPECT_EQ(stateFile(), before);
    const Json reset = post("api/v3/daily-bonus/reset", {{"timezoneOffset", "-60"}});
    ASSERT_EQ(last.status, 200) << last.body;
    EXPECT_EQ(reset["user"]["masteryBonusTier"], 0);
    EXPECT_EQ(claimedCount(reset["user"]["dailyBonus"]), 0);
    // One day before the claims and three during them put the clock at NOW + 4 * 86400. A reset's
    // first card is due at that moment, unlike a new player's, which comes a day later.
    EXPECT_EQ(reset["user"]["dailyBonus"]["nextRewardDate"], NOW + 4 * 86400) << "due at once";
}

TEST_F(DailyBonusEndpointsTest, ABrokenStreakIsClaimedOnlyAsAFreeOrAVideoRevive) {
    struct Case {
        const char* name;
        bool freeRevive;
        const char* rewardedRevive;
        bool granted;
    };
    const Case cases[] = {
        {"the free revive", true, "false", true},
        {"a video revive", false, "true", true},
        {"neither", false, "false", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh month with a card due now, so neither a claim nor a broken
        // streak carries over from the case before.
        post("api/v3/daily-bonus/reset", {{"timezoneOffset", "0"}});
        clock.advance(3 * DAY_MS);
        ASSERT_TRUE(calendar()["hasBrokenStreak"].get<bool>());
        // Whether the free revive is left is the server's own state, so the test edits it in the
        // saved file. The state is copied out first, because the server is gone by the time the
        // file is written.
        Json state = server->state();
        state["dailyBonus"][userId]["canReviveForFree"] = c.freeRevive;
        // The old server is destroyed before its file is overwritten, and the new one loads the
        // edited state from the same folder. It shares the same clock, so the three missed days
        // still count, and the player's session has to outlive the restart.
        server.reset();
        std::ofstream(data.path() + "/state.json", std::ios::binary | std::ios::trunc) << state.dump();
        LocalGameServer::Options options;
        options.dataFolder = data.path();
        options.clock = &clock;
        server = std::make_unique<LocalGameServer>(options);
        const Json claimed = post("api/v3/daily-bonus/claim", {{"rewardedRevive", c.rewardedRevive}});
        if (c.granted) {
            ASSERT_EQ(last.status, 200) << last.body;
            EXPECT_EQ(claimedCount(claimed["user"]["dailyBonus"]), 1);
            EXPECT_FALSE(claimed["user"]["dailyBonus"]["hasBrokenStreak"].get<bool>());
        } else {
            EXPECT_EQ(claimed["error"], "INVALID_STATE");
            EXPECT_EQ(claimedCount(calendar()), 0);
        }
    }
}

TEST_F(DailyBonusEndpointsTest, AfterMissedDaysTheCardTimesGoOnFromTheLastDayAndTheReviveLeavesTheRestOfTheDayEmpty) {
    post("api/v3/daily-bonus/reset", {{"timezoneOffset", "0"}});  // the first card due at NOW
    // Three days and five hours later: the streak is broken, the card came due again five hours ago.
    clock.advance(3 * DAY_MS + 5 * 3600 * 1000.0);
    // Cards come due at whole days from the reset: at three days and five hours the latest such
    // moment is NOW + 3 * 86400.
    const std::int64_t dueAgain = NOW + 3 * 86400;
    const Json refreshed = post("api/v3/me/refresh", {});
    EXPECT_EQ(refreshed["dailySpinTimestamp"], dueAgain);
    EXPECT_EQ(refreshed["user"]["dailyBonus"]["nextRewardDate"], dueAgain);
    EXPECT_TRUE(refreshed["user"]["dailyBonus"]["hasBrokenStreak"].get<bool>());

    // No rewardedRevive is sent, so this claim passes on the free revive that the reset left
    // available.
    const Json revived = post("api/v3/daily-bonus/claim", {});
    ASSERT_EQ(last.status, 200) << last.body;
    // Counted from the due time, not from the claim: counting from the claim would push every
    // later card five hours back.
    EXPECT_EQ(revived["user"]["dailyBonus"]["nextRewardDate"], dueAgain + 86400)
        << "a day after the card came due: the daily time the client moves one day on";
    EXPECT_EQ(post("api/v3/me/refresh", {})["dailySpinTimestamp"], dueAgain + 86400);
    // Of the day's 24 hours 5 are gone, so this moves 19 hours less one second. The last second
    // then lands exactly on the due time, which already counts as due.
    clock.advance(86400 * 1000.0 - 5 * 3600 * 1000.0 - 1000);
    EXPECT_EQ(post("api/v3/daily-bonus/claim", {})["error"], "INVALID_STATE") << "a second before the next card";
    clock.advance(1000);
    post("api/v3/daily-bonus/claim", {});
    EXPECT_EQ(last.status, 200) << last.body;
    // The revived card is still claimed beside the new one: the revive went on with the month
    // instead of starting it over.
    EXPECT_EQ(claimedCount(calendar()), 2);
}

}  // namespace
}  // namespace qx::localserver::test
