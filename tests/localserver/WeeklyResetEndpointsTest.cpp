#include <gtest/gtest.h>

#include <string>

#include "localserver/SignedUpServerTest.h"

namespace qx::localserver::test {
namespace {

constexpr double WEEK_MS = 7 * 86400 * 1000.0;

class WeeklyResetEndpointsTest : public SignedUpServerTest {
protected:
    // A round against the bot: the bot opens it (no playlist) or the player picks it; the player
    // answers every question right at once (or every one wrong), which out-scores the bot.
    Json playAgainstBot(bool playerPicks, bool right = true) {
        Fields fields{{"opponentId", BOT}};
        if (playerPicks) fields.emplace_back("genreId", "102");
        const Json got = post("api/v3/pvp/quiz/get/", fields);
        Json answers = Json::array();
        for (const Json& question : got["quiz"]["questions"])
            answers.push_back(Json{{"answerTime", right ? 0 : 9000},
                                   {"answerIndex", right ? question.value("answerIndex", 0)
                                                         : (question.value("answerIndex", 0) + 1) % 4}});
        post("api/v3/pvp/quiz/finish", {{"pvpId", got["pvpId"].get<std::string>()}, {"answers", answers.dump()}});
        EXPECT_EQ(last.status, 200) << last.body;
        return got;
    }
    Json challengeEntry() {
        const Json refreshed = post("api/v3/me/refresh", {});
        for (const Json& entry : refreshed["pvp"])
            if (entry.value("aId", "") == BOT || entry.value("bId", "") == BOT) return entry;
        return Json();
    }
    static inline const std::string BOT = "bot-ava";
};

// 1 700 000 000 s is Tuesday 14 November 2023: week 202346, the closed week 202345.
TEST_F(WeeklyResetEndpointsTest, AClosedWeekWithoutGamesOffersNothingAndIsCollectedOnce) {
    EXPECT_EQ(post("api/v3/me/refresh", {})["user"]["lastResetWeekId"], 202345) << "the refresh names the closed week";
    const Json got = post("api/v3/pvp/weeklyreset/get", {});
    EXPECT_EQ(got["lastResetWeekId"], 202346) << "nothing played: nothing waits";
    EXPECT_TRUE(got.contains("nextClaimDate"));
    EXPECT_EQ(got["numOpponents"], 0);
    EXPECT_EQ(got["numMatches"], 0);
    EXPECT_EQ(got["wonAgainstOpponentIds"], Json::array());
    const int powerups = player()["powerups"];

    const Json collected = post("api/v3/pvp/weeklyreset/collect", {});
    EXPECT_EQ(last.status, 200);
    EXPECT_EQ(collected["lastResetWeekId"], 202346);
    EXPECT_EQ(collected["user"]["powerups"], powerups) << "nobody beaten: nothing paid";
    for (const char* key : {"nextClaimDate", "numOpponents", "numMatches", "wonAgainstOpponentIds"})
        EXPECT_TRUE(collected.contains(key)) << key;

    const Json again = post("api/v3/pvp/weeklyreset/collect", {});
    EXPECT_EQ(again["error"], "WeeklyResetAlreadyCollected");
    EXPECT_EQ(post("api/v3/pvp/weeklyreset/get", {})["lastResetWeekId"], 202346) << "nothing left to offer";

    clock.advance(WEEK_MS);
    EXPECT_EQ(post("api/v3/me/refresh", {})["user"]["lastResetWeekId"], 202346) << "the announced week grows";
    EXPECT_FALSE(post("api/v3/pvp/weeklyreset/collect", {}).contains("error")) << "the next closed week is open";
}

TEST_F(WeeklyResetEndpointsTest, AWeekWonAgainstAnOpponentWaitsThenPaysOnePowerUpOnce) {
    playAgainstBot(false);
    clock.advance(WEEK_MS);
    const Json got = post("api/v3/pvp/weeklyreset/get", {});
    EXPECT_EQ(got["lastResetWeekId"], 202346) << "the closed week waits";
    EXPECT_EQ(got["numOpponents"], 1);
    EXPECT_EQ(got["numMatches"], 1);
    EXPECT_EQ(got["wonAgainstOpponentIds"], Json::array({BOT}));
    const int powerups = player()["powerups"];

    const Json collected = post("api/v3/pvp/weeklyreset/collect", {});
    EXPECT_EQ(collected["lastResetWeekId"], 202347);
    EXPECT_EQ(collected["wonAgainstOpponentIds"], Json::array({BOT}));
    EXPECT_EQ(collected["user"]["powerups"], powerups + 1);
    EXPECT_EQ(player()["powerups"], powerups + 1);
    EXPECT_EQ(post("api/v3/pvp/weeklyreset/collect", {})["error"], "WeeklyResetAlreadyCollected");
    EXPECT_EQ(player()["powerups"], powerups + 1) << "paid once";
    EXPECT_EQ(post("api/v3/pvp/weeklyreset/get", {})["numMatches"], 0) << "collected: nothing waits";
}

// A round the player picked is answered by the bot at once: the next look at the challenge sends
// it once as the previous round, and the challenge carries the last week's wins beside this week's.
TEST_F(WeeklyResetEndpointsTest, ThePlayersAnsweredRoundComesBackOnceBesideLastWeeksWins) {
    playAgainstBot(false);  // last week: the bot's round, won by the player
    clock.advance(WEEK_MS);
    playAgainstBot(true);  // this week: the player's round, which the bot answers at once
    const Json entry = challengeEntry();
    ASSERT_TRUE(entry.is_object());
    const bool playerIsA = entry["aId"] == userId;
    EXPECT_EQ(entry[playerIsA ? "aLastPlayedWeeklyScore" : "bLastPlayedWeeklyScore"], 1);
    EXPECT_EQ(entry[playerIsA ? "bLastPlayedWeeklyScore" : "aLastPlayedWeeklyScore"], 0);
    EXPECT_EQ(entry.value("aWeeklyScore", 0) + entry.value("bWeeklyScore", 0), 1) << "one round this week";

    const Json next = post("api/v3/pvp/quiz/get/", {{"opponentId", BOT}});
    ASSERT_TRUE(next["previousQuiz"].is_object()) << next.dump();
    EXPECT_EQ(next["previousQuiz"]["createdBy"], userId);
    EXPECT_EQ(next["previousQuiz"]["currentState"], "completed");
    EXPECT_NE(next["quiz"]["createdBy"], userId) << "the bot opened the next round";
    EXPECT_TRUE(post("api/v3/pvp/quiz/get/", {{"opponentId", BOT}})["previousQuiz"].is_null()) << "sent once";

    // The head-to-head history: one entry per week, oldest first, the playlists each side picked.
    const Json stats = post("api/v3/pvp/quiz/stats", {{"opponentId", BOT}});
    ASSERT_EQ(stats["history"].size(), 2u) << stats.dump();
    EXPECT_EQ(stats["history"][0]["weekId"], 202346);
    EXPECT_EQ(stats["history"][0]["userScore"], 1);
    EXPECT_EQ(stats["history"][0]["opponentScore"], 0);
    EXPECT_EQ(stats["history"][1]["weekId"], 202347);
    EXPECT_EQ(stats["history"][1]["playlistsPlayed"]["102"]["user"], 1) << "the player picked it this week";
    EXPECT_EQ(stats["history"][1]["playlistsPlayed"]["102"]["opponent"], 0);
    EXPECT_EQ(post("api/v3/pvp/quiz/stats", {{"opponentId", "bot-none"}})["history"], Json::array())
        << "no challenge: no weeks";
}

}  // namespace
}  // namespace qx::localserver::test
